// Surfaces: opaque clipped copies, the page flip, device contexts, references.
#include "platform/layer/surface.h"

#include "platform/layer/clipper.h"
#include "platform/layer/display_device.h"
#include "platform/layer/gdi.h"
#include "platform/layer/layer.h"
#include "platform/layer/picture.h"
#include "platform/layer/window.h"

#include <algorithm>
#include <cstring>

namespace layer {

Surface::Surface(Kind kind, pixels::Image *pixels) : kind_(kind), pixels_(pixels)
{
    surface_born(this);
}

Surface::~Surface()
{
    if (kind_ == Kind::window)
        forget_window_copy();
    if (dc_ != nullptr)
        close_surface_dc(dc_);
    if (clipper_ != nullptr)
        clipper_->drop_ref();
    forget_image(pixels_);
    pixels::free_image(pixels_);
    surface_gone(this);
}

void Surface::drop_ref()
{
    if (refs_ == 0 || --refs_ > 0)
        return;
    Surface *back = back_;
    back_ = nullptr;
    delete this;
    if (back != nullptr)
        back->drop_ref();
}

void Surface::destroy()
{
    back_ = nullptr;
    clipper_ = nullptr;
    delete this;
}

ULONG Surface::Release()
{
    const ULONG left = refs_ > 0 ? refs_ - 1 : 0;
    drop_ref();
    return left;
}

HRESULT Surface::GetAttachedSurface(LPDDSCAPS2 caps, IDirectDrawSurface7 **out)
{
    const bool fails = caps == nullptr || out == nullptr || !(caps->dwCaps & DDSCAPS_BACKBUFFER) ||
                       back_ == nullptr;
    if (fails)
        return (caps == nullptr || out == nullptr) ? DDERR_INVALIDPARAMS : DDERR_GENERIC;
    back_->add_ref();
    *out = back_;
    return DD_OK;
}

namespace {

// A row of 16 to 64 bytes (a tile's) as two overlapping fixed-size copies,
// which need no library call. Only for rows of two different surfaces: they
// cannot overlap.
template <size_t N>
void copy_short_row(uint8_t *to, const uint8_t *from, size_t n)
{
    memcpy(to, from, N);
    memcpy(to + n - N, from + n - N, N);
}

void copy_row(uint8_t *to, const uint8_t *from, size_t n)
{
    if (n >= 32 && n <= 64)
        copy_short_row<32>(to, from, n);
    else if (n >= 16 && n < 32)
        copy_short_row<16>(to, from, n);
    else
        memcpy(to, from, n);
}

// Rows of pixels between two RGB565 surfaces, or within one: then moved row by
// row, in the order that keeps the source whole. A call per row costs more than
// the row itself, so whole rows go as one block. Not SDL's blit: it copies a
// tile row by row through the library's memcpy and an aligned page with stores
// that bypass the cache, which puts the running frame step at 1.8x to 3x its
// memcpy (1.3x this way).
void copy_rows(pixels::Image *dst, int dx, int dy, const pixels::Image *src, int sx, int sy, int w,
               int h)
{
    const bool upward = src == dst && dy > sy;
    const int step = upward ? -1 : 1;
    const int first = upward ? h - 1 : 0;
    auto *to = (uint8_t *)dst->pixels + (ptrdiff_t)(dy + first) * dst->pitch + (ptrdiff_t)dx * 2;
    auto *from =
        (const uint8_t *)src->pixels + (ptrdiff_t)(sy + first) * src->pitch + (ptrdiff_t)sx * 2;
    const size_t n = (size_t)w * 2;
    if (src != dst && n == (size_t)src->pitch && n == (size_t)dst->pitch) {
        memcpy(to, from, n * (size_t)h);  // whole rows both sides: one block (the background)
        return;
    }
    for (int i = 0; i < h; i++, to += step * dst->pitch, from += step * src->pitch) {
        if (src == dst)
            memmove(to, from, n);
        else
            copy_row(to, from, n);
    }
}

}  // namespace

void clipped_copy(pixels::Image *dst, long dx, long dy, const pixels::Image *src, RECT r)
{
    // What lies outside the source is dropped, the rest keeps its place.
    if (r.left < 0) {
        dx -= r.left;
        r.left = 0;
    }
    if (r.top < 0) {
        dy -= r.top;
        r.top = 0;
    }
    r.right = std::min<LONG>(r.right, src->w);
    r.bottom = std::min<LONG>(r.bottom, src->h);
    if (dx < 0) {
        r.left -= dx;
        dx = 0;
    }
    if (dy < 0) {
        r.top -= dy;
        dy = 0;
    }
    const long w = std::min<long>(r.right - r.left, dst->w - dx);
    const long h = std::min<long>(r.bottom - r.top, dst->h - dy);
    if (w <= 0 || h <= 0)
        return;
    ready_to_draw(dst);
    ready_to_draw(src);
    copy_rows(dst, (int)dx, (int)dy, src, (int)r.left, (int)r.top, (int)w, (int)h);
}

HRESULT Surface::BltFast(DWORD x, DWORD y, IDirectDrawSurface7 *src, LPRECT src_rect, DWORD)
{
    auto *from = static_cast<Surface *>(src);
    RECT r{0, 0, 0, 0};
    if (from != nullptr)
        r = src_rect != nullptr ? *src_rect : RECT{0, 0, from->pixels_->w, from->pixels_->h};
    // The window's primary is clipped, and BltFast does not clip: Blt is for it.
    const bool bad = from == nullptr || kind_ == Kind::window;
    if (bad)
        return DDERR_INVALIDPARAMS;
    clipped_copy(pixels_, (long)(int32_t)x, (long)(int32_t)y, from->pixels_, r);
    return DD_OK;
}

HRESULT Surface::Flip(IDirectDrawSurface7 *target, DWORD)
{
    const bool fails =
        kind_ != Kind::primary || back_ == nullptr || (target != nullptr && target != back_);
    if (fails)
        return DDERR_GENERIC;
    std::swap(pixels_, back_->pixels_);
    show_flipped(pixels_);
    return DD_OK;
}

HRESULT Surface::GetDC(HDC *out)
{
    const bool fails = out == nullptr || dc_ != nullptr;
    HDC dc = fails ? nullptr : open_surface_dc(this);
    if (dc != nullptr && kind_ == Kind::window)
        forget_window_copy();
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    if (dc == nullptr)
        return fails ? DDERR_GENERIC : DDERR_OUTOFMEMORY;
    dc_ = dc;
    *out = dc;
    return DD_OK;
}

HRESULT Surface::ReleaseDC(HDC dc)
{
    const bool fails = dc == nullptr || dc != dc_;
    if (fails)
        return DDERR_INVALIDPARAMS;
    close_surface_dc(dc_);
    dc_ = nullptr;
    return DD_OK;
}

HRESULT Surface::SetClipper(LPDIRECTDRAWCLIPPER clipper)
{
    auto *c = static_cast<Clipper *>(clipper);
    if (c != nullptr)
        c->add_ref();
    if (clipper_ != nullptr)
        clipper_->drop_ref();
    clipper_ = c;
    return DD_OK;
}

// Nothing takes a surface away here.
HRESULT Surface::IsLost()
{
    return DD_OK;
}

}  // namespace layer
