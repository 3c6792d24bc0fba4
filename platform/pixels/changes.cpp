// What changed between two pages, row by row: most steps change a few cells, many none.
#include "platform/pixels/changes.h"
#include "platform/pixels/scale.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace pixels {

namespace {

// Decides how little of the window a present must redraw, using a record of the last present and a
// packed copy of the page it showed. A present that differs in size, source or destination draws
// everything and takes a fresh copy. Otherwise changed page rectangles, given or found by
// comparison, are mapped through the scaling into window rectangles, and the copy is brought up to
// date for the next comparison.
bool same(const Rect &a, const Rect &b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The rectangles of `now` into `kept` (each clipped to it).
void keep_rects(const Image &now, uint16_t *kept, const Rect *rects, int n)
{
    const Rect all{0, 0, now.w, now.h};
    for (int i = 0; i < n; i++) {
        Rect r;
        if (!intersect(&rects[i], &all, &r))
            continue;
        for (int y = r.y; y < r.y + r.h; y++)
            memcpy(kept + (ptrdiff_t)y * now.w + r.x, row(now, y) + r.x, (size_t)r.w * 2);
    }
}

// The page rectangles: the changed ones the layer gave, or those found against the copy.
int page_parts(Shown *shown, const Image &image, const Rect *changed, int n, Rect *out)
{
    if (n == COMPARE)
        return changed_rects(&image, shown->page, out, MOST_CHANGES);
    const int m = n < MOST_CHANGES ? n : MOST_CHANGES;
    for (int i = 0; i < m; i++)
        out[i] = changed[i];
    // Rectangles past the limit widen the last slot, so no change is lost: with 18 given, slot 15
    // covers numbers 15, 16 and 17.
    for (int i = m; i < n; i++)
        out[m - 1] = unite(out[m - 1], changed[i]);
    // The copy follows given changes too, or a later COMPARE would find them again.
    if (shown->page_kept)
        keep_rects(image, shown->page, out, m);
    return m;
}

}  // namespace

Shown new_shown()
{
    Shown shown;
    shown.page = static_cast<uint16_t *>(std::calloc(PAGE_W * PAGE_H, sizeof(uint16_t)));
    return shown;
}

void forget(Shown *shown)
{
    // The buffer outlives the reset; the cleared `valid` is what forces a whole draw.
    uint16_t *const page = shown->page;
    *shown = Shown{};
    shown->page = page;
}

Parts parts_to_draw(Shown *shown, const Image &image, Rect s, Rect d, bool letterboxed,
                    int window_w, int window_h, const Rect *changed, int n)
{
    const bool page_sized = image.w == PAGE_W && image.h == PAGE_H && shown->page != nullptr;
    Parts out{};
    // Tested before the record is overwritten below, since it compares with the previous present.
    out.whole = n == ALL || !shown->valid || shown->window_w != window_w ||
                shown->window_h != window_h || shown->image_w != image.w ||
                shown->image_h != image.h || !same(shown->source, s) ||
                !same(shown->destination, d) || (n == COMPARE && !shown->page_kept);
    shown->valid = true;
    shown->window_w = window_w;
    shown->window_h = window_h;
    shown->image_w = image.w;
    shown->image_h = image.h;
    shown->source = s;
    shown->destination = d;
    shown->letterboxed = letterboxed;
    const Rect all{0, 0, window_w, window_h};
    if (out.whole) {
        // Without a copy, as for another image size, every COMPARE draws all.
        shown->page_kept = page_sized;
        // The image may be the copy itself, which needs no copying.
        if (page_sized && image.pixels != shown->page) {
            const Rect whole{0, 0, PAGE_W, PAGE_H};
            keep_rects(image, shown->page, &whole, 1);
        }
        out.n = intersect(&d, &all, &out.window[0]) ? 1 : 0;
        return out;
    }
    out.page_n = page_parts(shown, image, changed, n, out.page);
    for (int i = 0; i < out.page_n; i++) {
        Rect c, p;
        if (!intersect(&out.page[i], &s, &c))
            continue;
        // Scaled up, one page pixel covers several window pixels.
        const Rect at = shown_at(d, s, c);
        if (intersect(&at, &all, &p))
            out.window[out.n++] = p;
    }
    return out;
}

int changed_rects(const Image *now, uint16_t *kept, Rect *out, int most)
{
    const int w = now->w;
    int n = 0;
    bool open = false;  // the band of the row before goes on
    for (int y = 0; y < now->h; y++) {
        const uint16_t *r = row(*now, y);
        uint16_t *k = kept + (ptrdiff_t)y * w;
        // A row past this test differs somewhere, which is what stops the two scans below.
        if (memcmp(r, k, (size_t)w * 2) == 0) {
            open = false;
            continue;
        }
        int left = 0, right = w - 1;
        while (r[left] == k[left])
            left++;
        while (r[right] == k[right])
            right--;
        memcpy(k + left, r + left, (size_t)(right - left + 1) * 2);
        const Rect line{left, y, right - left + 1, 1};
        // Changed rows that touch share one rectangle: x 10 to 20 on row 3 and 5 to 12 on row 4
        // give {5, 3, 16, 2}.
        if (open || n == most) {
            out[n - 1] = unite(out[n - 1], line);
        } else {
            out[n++] = line;
        }
        open = true;
    }
    return n;
}

}  // namespace pixels
