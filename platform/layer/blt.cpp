// Blt: a rectangle stretched onto another; onto the window's primary, the client area,
// in screen coordinates and clipped to it.
#include "platform/desktop/present.h"
#include "platform/layer/clipper.h"
#include "platform/layer/layer.h"
#include "platform/layer/scale.h"
#include "platform/layer/surface.h"
#include "platform/layer/window.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace layer {

namespace {

bool empty(const RECT &r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

bool inside(const RECT &r, int w, int h)
{
    return r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h;
}

RECT clipped(RECT r, int w, int h)
{
    return RECT{std::max<LONG>(r.left, 0),
                std::max<LONG>(r.top, 0),
                std::min<LONG>(r.right, w),
                std::min<LONG>(r.bottom, h)};
}

pixels::Rect sdl_rect(RECT r)
{
    return pixels::Rect{(int)r.left, (int)r.top, (int)(r.right - r.left), (int)(r.bottom - r.top)};
}

bool same(const RECT &a, const RECT &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr int MOST_RECTS = 16;

// The page as last copied onto the window's client area, and where: the game copies the
// same page to the same place at every step, most often with few pixels or none
// changed, and only those need drawing and sending again.
struct CopyKept {
    bool valid;
    const pixels::Image *dst;
    RECT d, s;
};
CopyKept kept;
// Made with the first window's primary and kept for the program's life: full screen,
// which most players never leave, needs none.
std::unique_ptr<uint16_t[]> kept_page;

void keep_copy(const pixels::Image *dst, RECT d, RECT s, const pixels::Image *page)
{
    kept.valid = false;
    if (!keep_room_for_window_copy())
        return;
    for (int y = 0; y < PAGE_H; y++)
        memcpy(kept_page.get() + y * PAGE_W,
               (const uint8_t *)page->pixels + (ptrdiff_t)y * page->pitch,
               PAGE_W * 2);
    kept = CopyKept{true, dst, d, s};
}

// Draws src's rectangle s onto d of dst, within `keep`; the parts drawn go to `parts`.
// A page copied to where it was copied before: only what differs from that copy.
int page_onto_window(pixels::Image *dst, RECT d, RECT keep, const pixels::Image *src, RECT s,
                     pixels::Rect *parts)
{
    const pixels::Rect dr = sdl_rect(d), sr = sdl_rect(s), kr = sdl_rect(keep);
    if (!kept.valid || kept.dst != dst || !same(kept.d, d) || !same(kept.s, s)) {
        keep_copy(dst, d, s, src);
        scale_rect(dst, dr, kr, src, sr, nullptr);
        parts[0] = kr;
        return 1;
    }
    pixels::Rect changed[MOST_RECTS];
    const int n = changed_rects(src, kept_page.get(), changed, MOST_RECTS);
    int drawn = 0;
    for (int i = 0; i < n; i++) {
        pixels::Rect c, p;
        if (!pixels::intersect(&changed[i], &sr, &c))
            continue;
        const pixels::Rect at = shown_at(dr, sr, c);
        if (!pixels::intersect(&at, &kr, &p))
            continue;
        scale_rect(dst, dr, p, src, sr, nullptr);
        parts[drawn++] = p;
    }
    return drawn;
}

}  // namespace

void forget_window_copy()
{
    kept.valid = false;
}

bool keep_room_for_window_copy()
{
    if (kept_page == nullptr)
        kept_page.reset(new (std::nothrow) uint16_t[PAGE_W * PAGE_H]);
    return kept_page != nullptr;
}

HRESULT Surface::Blt(LPRECT dest_rect, IDirectDrawSurface7 *src, LPRECT src_rect, DWORD flags,
                     LPDDBLTFX fx)
{
    auto *from = static_cast<Surface *>(src);
    const Window *w = kind_ == Kind::window ? current_window() : nullptr;
    // The window's primary is the desktop's: screen coordinates, the client area within.
    const RECT client = w != nullptr ? client_on_screen(w) : RECT{0, 0, pixels_->w, pixels_->h};
    const RECT whole_dst =
        kind_ == Kind::window
            ? RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}
            : RECT{0, 0, pixels_->w, pixels_->h};
    RECT d = dest_rect != nullptr ? *dest_rect : whole_dst;
    if (kind_ == Kind::window)
        d = RECT{
            d.left - client.left, d.top - client.top, d.right - client.left, d.bottom - client.top};
    const RECT s = from == nullptr       ? RECT{0, 0, 0, 0}
                   : src_rect != nullptr ? *src_rect
                                         : RECT{0, 0, from->pixels_->w, from->pixels_->h};
    const bool clips = kind_ == Kind::window || clipper_ != nullptr;
    const bool stretch = from != nullptr && (s.right - s.left != d.right - d.left ||
                                             s.bottom - s.top != d.bottom - d.top);
    // The game asks for no effects.
    const bool bad = (flags & ~(DWORD)DDBLT_WAIT) != 0 || fx != nullptr || from == nullptr ||
                     (stretch && from == this);
    const bool bad_rect =
        !bad && (empty(d) || (!clips && !inside(d, pixels_->w, pixels_->h)) ||
                 (from != nullptr && (empty(s) || !inside(s, from->pixels_->w, from->pixels_->h))));
    const bool lost = lost_ || (from != nullptr && from->lost_);
    if (bad)
        return DDERR_INVALIDPARAMS;
    if (bad_rect)
        return DDERR_INVALIDRECT;
    if (lost)
        return DDERR_SURFACELOST;

    const RECT keep = clipped(d, pixels_->w, pixels_->h);
    const bool page = from != nullptr && from->pixels_->w == PAGE_W && from->pixels_->h == PAGE_H;
    const bool whole_page =
        page && s.left == 0 && s.top == 0 && s.right == PAGE_W && s.bottom == PAGE_H;
    pixels::Rect parts[MOST_RECTS];
    int drawn = 0;
    if (!empty(keep)) {
        trace::seam_keep_page(pixels_);
        if (kind_ == Kind::window && page && from != this) {
            drawn = page_onto_window(pixels_, d, keep, from->pixels_, s, parts);
        } else {
            if (kind_ == Kind::window)
                forget_window_copy();
            if (stretch)
                scale_rect(
                    pixels_, sdl_rect(d), sdl_rect(keep), from->pixels_, sdl_rect(s), nullptr);
            else
                clipped_copy(pixels_, d.left, d.top, from->pixels_, s);
            parts[drawn++] = sdl_rect(keep);
        }
    }
    if (kind_ != Kind::window)
        return DD_OK;
    present_client(pixels_, parts, drawn);
    // The seam's visible page in the window: the whole page, at 1x.
    if (whole_page)
        trace::seam_page_shown(from->pixels_);
    return DD_OK;
}

}  // namespace layer
