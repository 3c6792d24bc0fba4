// The test backend's present: the page and the window it is scaled onto, kept as the
// player would see them, drawn as the desktop's present draws (only what changed, bars
// black). The window's size is the seam window's, from SDL's dummy driver.
#include "platform/seam/test_present.h"

#include "platform/backend.h"
#include "platform/desktop/present.h"
#include "platform/scale.h"

#include <cstring>

namespace {

constexpr int PAGE_W = 640, PAGE_H = 480;

SDL_Window *window = nullptr;
uint16_t page[PAGE_W * PAGE_H];
bool page_shown = false;
pixels::Image *picture = nullptr;

// What the picture shows, as the desktop's present keeps it: not valid, draw all.
struct Shown {
    bool valid;
    int page_w, page_h;
    pixels::Rect source, destination;
};
Shown shown{};

bool same(const pixels::Rect &a, const pixels::Rect &b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

pixels::Rect letterbox(int w, int h)
{
    if ((int64_t)w * 3 > (int64_t)h * 4) {
        const int pw = (int)((int64_t)h * 4 / 3);
        return pixels::Rect{(w - pw) / 2, 0, pw, h};
    }
    const int ph = (int)((int64_t)w * 3 / 4);
    return pixels::Rect{0, (h - ph) / 2, w, ph};
}

// The picture at the window's size now: false (and none) without a window.
bool picture_sized()
{
    int w = 0, h = 0;
    if (window != nullptr)
        SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0)
        return false;
    if (picture != nullptr && picture->w == w && picture->h == h)
        return true;
    pixels::free_image(picture);
    picture = pixels::new_image(w, h);
    shown.valid = false;
    return picture != nullptr;
}

void keep_page(const pixels::Image &from, const pixels::Rect *changed, int n)
{
    const pixels::Rect all{0, 0, PAGE_W, PAGE_H};
    for (int i = 0; i < (n < 0 ? 1 : n); i++) {
        pixels::Rect r;
        if (!pixels::intersect(n < 0 ? &all : &changed[i], &all, &r))
            continue;
        for (int y = r.y; y < r.y + r.h; y++)
            memcpy(page + y * PAGE_W + r.x,
                   (const uint8_t *)from.pixels + (ptrdiff_t)y * from.pitch + r.x * 2,
                   (size_t)r.w * 2);
    }
    page_shown = true;
    layer::test_present::note_page_shown();
}

}  // namespace

namespace layer {

bool present_start(SDL_Window *w)
{
    present_stop();
    window = w;
    return true;
}

void present_stop()
{
    window = nullptr;
    shown = Shown{};
}

namespace test_present {

const uint16_t *shown_page()
{
    return page_shown ? page : nullptr;
}

const pixels::Image *shown_window()
{
    return picture;
}

void forget()
{
    page_shown = false;
    pixels::free_image(picture);
    picture = nullptr;
    shown = Shown{};
}

}  // namespace test_present

}  // namespace layer

namespace backend {

void present(const pixels::Image &from, pixels::Rect source, const pixels::Rect *destination,
             const pixels::Rect *changed, int n)
{
    if (!picture_sized())
        return;
    const pixels::Rect d =
        destination != nullptr ? *destination : letterbox(picture->w, picture->h);
    const bool whole = n < 0 || !shown.valid || shown.page_w != from.w || shown.page_h != from.h ||
                       !same(shown.source, source) || !same(shown.destination, d);
    shown = Shown{true, from.w, from.h, source, d};
    const bool whole_page = from.w == PAGE_W && from.h == PAGE_H && same(source, {0, 0, 640, 480});
    if (whole_page)
        keep_page(from, changed, whole ? -1 : n);
    if (whole) {
        pixels::fill(picture, nullptr, 0);
        pixels::scale_rect(picture, d, d, &from, source, nullptr);
        return;
    }
    for (int i = 0; i < n; i++) {
        pixels::Rect c;
        if (pixels::intersect(&changed[i], &source, &c))
            pixels::scale_rect(picture, d, pixels::shown_at(d, source, c), &from, source, nullptr);
    }
}

void present_black(const pixels::Rect *part)
{
    if (picture_sized())
        pixels::fill(picture, part, 0);
    shown.valid = false;
}

}  // namespace backend
