// What a backend's window shows, kept between presents, and from it what the next
// present must draw: all of the window, or only where the page changed. Both backends'
// presents share it, below the floors. Nothing here allocates.
#ifndef BLOKFALL_PLATFORM_CHANGES_H
#define BLOKFALL_PLATFORM_CHANGES_H

#include "platform/pixels.h"

#include <cstdint>

namespace pixels {

constexpr int PAGE_W = 640, PAGE_H = 480;
constexpr int MOST_CHANGES = 16;
// What a present may say in place of a count of changed rectangles.
constexpr int COMPARE = -1;  // compare the page with the copy of the one last shown
constexpr int ALL = -2;      // all of it again

// The whole of a page-sized image: what a Flip and the window's Blt of the page show.
inline bool whole_page(const Image &image, Rect source)
{
    return image.w == PAGE_W && image.h == PAGE_H && source.x == 0 && source.y == 0 &&
           source.w == PAGE_W && source.h == PAGE_H;
}

struct Shown {
    uint16_t *page = nullptr;  // PAGE_W x PAGE_H packed, the backend's; null: none is kept
    bool valid = false;        // false: the window shows something else; the next present draws all
    int window_w = 0, window_h = 0;
    int image_w = 0, image_h = 0;
    Rect source{}, destination{};
    bool letterboxed = false;  // the destination was the window's 4:3 rectangle
    bool page_kept = false;    // `page` holds the page-sized image last shown, as shown
};
// A record with room for its copy of the page, from the heap (before main, for a
// backend's static, rather than in the program's image); no room where there was no
// memory, and then every present draws all.
Shown new_shown();
// All of it forgotten but the room: the next present draws all.
void forget(Shown *shown);
// What a present draws: all of the window, or the window rectangles that show the
// changed parts of the page; and those parts on the page (a texture takes them).
struct Parts {
    bool whole;
    int n;
    Rect window[MOST_CHANGES];
    int page_n;
    Rect page[MOST_CHANGES];
};
// A present of rectangle s of `image` onto d of a window of that size, `changed` and n
// as the backend's present has them: what to draw, and `shown` is the present's now.
Parts parts_to_draw(Shown *shown, const Image &image, Rect s, Rect d, bool letterboxed,
                    int window_w, int window_h, const Rect *changed, int n);

// Rectangles of `now` that differ from `kept` (same size, RGB565, `kept` packed rows),
// in bands of changed rows; kept takes the new pixels. At most `most` rectangles:
// past that the last one grows. Returns how many.
int changed_rects(const Image *now, uint16_t *kept, Rect *out, int most);

}  // namespace pixels

#endif
