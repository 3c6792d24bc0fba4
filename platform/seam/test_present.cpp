// The test backend's present: the page and the window it is scaled onto, kept as the
// player would see them and drawn as the desktop's present draws them (only what
// changed, bars black). The window's size is the seam window's record (test_window.cpp).
#include "platform/seam/test_present.h"

#include "platform/backend.h"
#include "platform/pixels/scale.h"
#include "platform/seam/state.h"
#include "platform/seam/test_backend.h"

#include <algorithm>
#include <cstdlib>

namespace {

// keeping: the picture kept at all; visible: the visible page, the last of the pages
// shown whole.
#define TEST_PRESENT_STATE(X)                                   \
    X(bool, keeping, , true)                                    \
    X(pixels::Image *, picture, , nullptr)                      \
    X(uint16_t, visible, [pixels::PAGE_W * pixels::PAGE_H], {}) \
    X(bool, visible_kept, , false)
TEST_PRESENT_STATE(STATE_DEFINE)
// What the picture shows, with a copy of the page-sized image last shown: its copy is
// the process's, and its forget the reset.
pixels::Shown shown = pixels::new_shown();

void keep_visible(const pixels::Image &page, const pixels::Parts &parts)
{
    const pixels::Rect all{0, 0, pixels::PAGE_W, pixels::PAGE_H};
    const pixels::Rect *rects = parts.whole || !visible_kept ? &all : parts.page;
    const int n = parts.whole || !visible_kept ? 1 : parts.page_n;
    for (int i = 0; i < n; i++) {
        pixels::Rect r;
        if (!pixels::intersect(&rects[i], &all, &r))
            continue;
        for (int y = r.y; y < r.y + r.h; y++)
            std::copy(pixels::row(page, y) + r.x,
                      pixels::row(page, y) + r.x + r.w,
                      visible + y * pixels::PAGE_W + r.x);
    }
    visible_kept = true;
}

// The picture at the window's size now: false (and none) without a window.
bool picture_sized()
{
    const seam::test_backend::WindowRecord record = seam::test_backend::window_record();
    const int w = record.open ? (int)(record.client.right - record.client.left) : 0;
    const int h = record.open ? (int)(record.client.bottom - record.client.top) : 0;
    if (w <= 0 || h <= 0) {
        // No window: the next one starts from nothing shown.
        pixels::free_image(picture);
        picture = nullptr;
        shown.valid = false;
        return false;
    }
    if (picture != nullptr && picture->w == w && picture->h == h)
        return true;
    pixels::free_image(picture);
    picture = pixels::new_image(w, h);
    shown.valid = false;
    return picture != nullptr;
}

// The picture drawn as the desktop's present draws the window; a page's changes kept
// in the visible page too.
void draw(const pixels::Image &from, pixels::Rect source, const pixels::Rect *destination,
          const pixels::Rect *changed, int n, bool page)
{
    if (!picture_sized()) {
        pixels::Parts all{};
        all.whole = true;
        if (page)
            keep_visible(from, all);
        return;
    }
    const pixels::Rect d =
        destination != nullptr ? *destination : pixels::letterbox(picture->w, picture->h);
    const pixels::Parts parts = pixels::parts_to_draw(
        &shown, from, source, d, destination == nullptr, picture->w, picture->h, changed, n);
    if (page)
        keep_visible(from, parts);
    if (parts.whole)
        pixels::fill(picture, nullptr, 0);
    for (int i = 0; i < parts.n; i++)
        pixels::scale_rect(picture, d, parts.window[i], &from, source, nullptr);
}

}  // namespace

namespace layer {

namespace test_present {

const uint16_t *shown_page()
{
    return visible_kept ? visible : nullptr;
}

const pixels::Image *shown_window()
{
    return picture;
}

void forget()
{
    pixels::free_image(picture);
    pixels::forget(&shown);
}

void keep_picture(bool on)
{
    keeping = on;
    shown.valid = false;
}

}  // namespace test_present

}  // namespace layer

namespace backend {

void present(const pixels::Image &from, pixels::Rect source, const pixels::Rect *destination,
             const pixels::Rect *changed, int n)
{
    const bool page = pixels::whole_page(from, source);
    if (page)
        layer::test_present::note_page_shown();
    if (keeping)
        draw(from, source, destination, changed, n, page);
}

void present_black(const pixels::Rect *part)
{
    if (keeping && picture_sized())
        pixels::fill(picture, part, 0);
    shown.valid = false;
}

void present_again()
{
    if (!keeping || !shown.page_kept)
        return;
    const pixels::Image page{pixels::PAGE_W, pixels::PAGE_H, pixels::PAGE_W * 2, shown.page};
    const pixels::Rect d = shown.destination;
    draw(page, shown.source, shown.letterboxed ? nullptr : &d, nullptr, ALL, false);
}

}  // namespace backend

namespace seam {

STATE_OF_FILE(test_present, TEST_PRESENT_STATE)

}  // namespace seam
