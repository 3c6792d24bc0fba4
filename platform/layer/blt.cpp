// Blt: a rectangle stretched onto another; onto the window's primary, the client area,
// in screen coordinates and clipped to it.
#include "platform/layer/clipper.h"
#include "platform/layer/layer.h"
#include "platform/layer/picture.h"
#include "platform/layer/surface.h"
#include "platform/layer/window.h"
#include "platform/pixels/scale.h"

#include <algorithm>

namespace layer {

namespace {

bool empty(const RECT &r)
{
    // Reversed edges count as empty too, which lets Blt spot a clip that left nothing.
    return r.right <= r.left || r.bottom <= r.top;
}

bool inside(const RECT &r, int w, int h)
{
    return r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h;
}

// A rectangle wholly outside comes back reversed, not zeroed: left 700, right 800 against w 640
// gives 700 to 640, so test the result with empty().
RECT clipped(RECT r, int w, int h)
{
    return RECT{std::max<LONG>(r.left, 0),
                std::max<LONG>(r.top, 0),
                std::min<LONG>(r.right, w),
                std::min<LONG>(r.bottom, h)};
}

pixels::Rect as_rect(RECT r)
{
    return pixels::Rect{(int)r.left, (int)r.top, (int)(r.right - r.left), (int)(r.bottom - r.top)};
}

}  // namespace

HRESULT Surface::Blt(LPRECT dest_rect, IDirectDrawSurface7 *src, LPRECT src_rect, DWORD flags,
                     LPDDBLTFX fx)
{
    auto *from = static_cast<Surface *>(src);
    const Window *w = kind_ == Kind::window ? current_window() : nullptr;
    // The window's primary is the desktop's: screen coordinates, the client area within.
    const RECT client = w != nullptr ? client_on_screen(w) : RECT{0, 0, pixels_->w, pixels_->h};
    // Without a dest_rect the window's primary means the whole screen, so a client area at 100,50
    // on a 1920 x 1080 screen makes d -100,-50 to 1820,1030 below.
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
    // Only a surface that clips may be given a destination past its edges; on others it is an
    // invalid rectangle.
    const bool clips = kind_ == Kind::window || clipper_ != nullptr;
    // Equal sizes are a plain copy, which may have this surface as its own source; a stretch may
    // not.
    const bool stretch = from != nullptr && (s.right - s.left != d.right - d.left ||
                                             s.bottom - s.top != d.bottom - d.top);
    // The game asks for no effects.
    const bool bad = (flags & ~(DWORD)DDBLT_WAIT) != 0 || fx != nullptr || from == nullptr ||
                     (stretch && from == this);
    const bool bad_rect =
        !bad && (empty(d) || (!clips && !inside(d, pixels_->w, pixels_->h)) ||
                 (from != nullptr && (empty(s) || !inside(s, from->pixels_->w, from->pixels_->h))));
    if (bad)
        return DDERR_INVALIDPARAMS;
    if (bad_rect)
        return DDERR_INVALIDRECT;

    // d stays whole beside keep, because the scale is set by the full rectangles; scaling s into
    // keep alone would squeeze the picture at an edge.
    const RECT keep = clipped(d, pixels_->w, pixels_->h);
    const bool page = from != nullptr && from->pixels_->w == PAGE_W && from->pixels_->h == PAGE_H;
    // A destination clipped away entirely is a success with nothing drawn, not an error.
    if (empty(keep))
        return DD_OK;
    // A full page goes to the window without being drawn into pixels_ here, and with d unclipped.
    if (kind_ == Kind::window && page && from != this) {
        show_on_window(pixels_, from->pixels_, as_rect(s), as_rect(d));
        return DD_OK;
    }
    ready_to_draw(pixels_);
    ready_to_draw(from->pixels_);
    if (stretch)
        pixels::scale_rect(pixels_, as_rect(d), as_rect(keep), from->pixels_, as_rect(s), nullptr);
    else
        clipped_copy(pixels_, d.left, d.top, from->pixels_, s);
    // Pixels drawn into the window's primary reach the player only through this call, limited to
    // the part that changed.
    if (kind_ == Kind::window) {
        const pixels::Rect drawn = as_rect(keep);
        show_client(pixels_, &drawn, 1);
    }
    return DD_OK;
}

}  // namespace layer
