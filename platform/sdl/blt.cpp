// Blt: a rectangle stretched onto another, or a colour fill; onto the window's primary,
// the client area, in screen coordinates and clipped to it.
#include "platform/sdl/surface.h"

#include <algorithm>

namespace layer {

namespace {

// Source columns of the destination columns, for one call; fixed, so Blt allocates nothing.
constexpr int MAX_COLUMNS = 16384;
// Entry i holds the source column for destination column keep.left + i. stretched_copy refills it
// on each call, and it is shared, so two stretches must not run at once.
int source_column[MAX_COLUMNS];

bool empty(const RECT &r) { return r.right <= r.left || r.bottom <= r.top; }

// Right and bottom are exclusive: {0, 0, 640, 480} lies inside 640 x 480. Emptiness is not tested
// here, so Blt asks empty() as well.
bool inside(const RECT &r, int w, int h) {
    return r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h;
}

// A rectangle wholly outside comes back with crossed edges, {700, 0, 800, 10} in a width of 640 as
// {700, 0, 640, 10}, which empty() catches.
RECT clipped(RECT r, int w, int h) {
    return RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, w),
                std::min<LONG>(r.bottom, h)};
}

// The source position of a destination pixel, sampled at its centre: whole scales are exact.
LONG source_at(LONG d, LONG d_from, LONG d_len, LONG s_from, LONG s_len) {
    // Doubling keeps the half pixel in whole numbers. 640 columns onto 1280: column 3 gives 7 *
    // 640 / 2560 = 1. The last, 1279, gives 2559 * 640 / 2560 = 639, so the result stays within s
    // as long as d lies within its own range.
    return s_from + (LONG)(((int64_t)(2 * (d - d_from) + 1) * s_len) / (2 * (int64_t)d_len));
}

// src's rectangle s scaled onto d (in dst's coordinates), only within `keep`; both RGB565.
void stretched_copy(SDL_Surface *dst, RECT d, RECT keep, const SDL_Surface *src, RECT s) {
    const LONG dw = d.right - d.left, dh = d.bottom - d.top;
    const LONG sw = s.right - s.left, sh = s.bottom - s.top;
    const LONG columns = keep.right - keep.left;
    // Wider than the table, the loop below would write past its end.
    if (columns > MAX_COLUMNS) return;
    for (LONG x = keep.left; x < keep.right; x++)
        source_column[x - keep.left] = (int)source_at(x, d.left, dw, s.left, sw);
    for (LONG y = keep.top; y < keep.bottom; y++) {
        const LONG sy = source_at(y, d.top, dh, s.top, sh);
        // Pitch counts bytes, so the row is found through a byte pointer before the cast to 16-bit
        // pixels.
        const auto *from =
            (const uint16_t *)((const uint8_t *)src->pixels + (ptrdiff_t)sy * src->pitch);
        auto *to = (uint16_t *)((uint8_t *)dst->pixels + (ptrdiff_t)y * dst->pitch) + keep.left;
        for (LONG i = 0; i < columns; i++) to[i] = from[source_column[i]];
    }
}

void fill_rect(SDL_Surface *dst, RECT r, uint16_t colour) {
    SDL_Rect sr{(int)r.left, (int)r.top, (int)(r.right - r.left), (int)(r.bottom - r.top)};
    SDL_FillRect(dst, &sr, colour);
}

}  // namespace

// Works out both rectangles, checks them, notes the call, and only then draws. The note precedes
// the returns so that refused calls are recorded too.
HRESULT Surface::Blt(LPRECT dest_rect, IDirectDrawSurface7 *src, LPRECT src_rect, DWORD flags,
                     LPDDBLTFX fx) {
    auto *from = static_cast<Surface *>(src);
    const bool fill = (flags & DDBLT_COLORFILL) != 0;
    if (fill) from = nullptr;
    const Window *w = kind_ == Kind::window ? current_window() : nullptr;
    // The window's primary is the desktop's: screen coordinates, the client area within.
    const RECT client = w != nullptr ? client_on_screen(w) : RECT{0, 0, pixels_->w, pixels_->h};
    const RECT whole_dst = kind_ == Kind::window ? RECT{0, 0, GetSystemMetrics(SM_CXSCREEN),
                                                        GetSystemMetrics(SM_CYSCREEN)}
                                                 : RECT{0, 0, pixels_->w, pixels_->h};
    // With the client area at (100, 50), a destination of {100, 50, 740, 530} becomes {0, 0, 640,
    // 480}. A null one means the whole screen and so starts at (-100, -50).
    RECT d = dest_rect != nullptr ? *dest_rect : whole_dst;
    if (kind_ == Kind::window)
        d = RECT{d.left - client.left, d.top - client.top, d.right - client.left,
                 d.bottom - client.top};
    const RECT s = from == nullptr       ? RECT{0, 0, 0, 0}
                   : src_rect != nullptr ? *src_rect
                                         : RECT{0, 0, from->pixels_->w, from->pixels_->h};
    // Only the clipper's presence counts here. Without one, an off-window destination must fit
    // entirely.
    const bool clips = kind_ == Kind::window || clipper_ != nullptr;
    const bool stretch = from != nullptr && (s.right - s.left != d.right - d.left ||
                                             s.bottom - s.top != d.bottom - d.top);
    // Stretching a surface onto itself is refused: rows already written would be read again as
    // source.
    const bool bad = (flags & ~(DWORD)(DDBLT_WAIT | DDBLT_COLORFILL)) != 0 ||
                     (fill ? fx == nullptr : from == nullptr) || (stretch && from == this);
    // Clipping forgives only the destination; the source must always lie within its surface.
    const bool bad_rect =
        !bad && (empty(d) || (!clips && !inside(d, pixels_->w, pixels_->h)) ||
                 (from != nullptr && (empty(s) || !inside(s, from->pixels_->w, from->pixels_->h))));
    const bool fails = !bad && !bad_rect && LAYER_FAILS(Blt);
    const bool lost = lost_ || (from != nullptr && from->lost_);
    LAYER_NOTE("Blt", trace::name_of(this), trace::placed(dest_rect),
               trace::what(trace::name_of(from)), trace::rect(from != nullptr ? src_rect : nullptr),
               trace::hex(flags), trace::fill(fill ? fx : nullptr),
               trace::outcome(bad || bad_rect || fails, lost));
    if (bad) return DDERR_INVALIDPARAMS;
    if (bad_rect) return DDERR_INVALIDRECT;
    if (fails) return DDERR_GENERIC;
    if (lost) return DDERR_SURFACELOST;

    // Scaling still goes by d, not keep, so cutting an edge off leaves the rest of the picture
    // where it was. With nothing left to draw the call still succeeds.
    const RECT keep = clipped(d, pixels_->w, pixels_->h);
    if (!empty(keep)) {
        trace::seam_keep_page(pixels_);
        if (fill)
            fill_rect(pixels_, keep, (uint16_t)fx->dwFillColor);
        else if (stretch)
            stretched_copy(pixels_, d, keep, from->pixels_, s);
        else
            clipped_copy(pixels_, d.left, d.top, from->pixels_, s);
    }
    // Drawing on any other kind of surface shows nothing by itself.
    if (kind_ != Kind::window) return DD_OK;
    present_client(pixels_);
    // The seam's visible page in the window: the whole page, at 1x.
    if (from != nullptr && s.left == 0 && s.top == 0 && s.right == PAGE_W && s.bottom == PAGE_H &&
        from->pixels_->w == PAGE_W && from->pixels_->h == PAGE_H)
        trace::seam_page_shown(from->pixels_);
    return DD_OK;
}

}  // namespace layer
