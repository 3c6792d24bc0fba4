// The layer's DirectDraw surfaces: RGB565 images behind IDirectDrawSurface7.
#ifndef BLOKFALL_PLATFORM_LAYER_SURFACE_H
#define BLOKFALL_PLATFORM_LAYER_SURFACE_H

#include "platform/layer/calls.h"
#include "platform/pixels.h"

#include <cstdint>

namespace layer {

class Clipper;

class Surface final : public SurfaceObject {
public:
    // window: the primary at the normal level, the window's client area, pixel for pixel.
    enum class Kind { primary, back, offscreen, window };

    Surface(Kind kind, pixels::Image *pixels);
    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;

    ULONG Release() override;
    HRESULT GetAttachedSurface(LPDDSCAPS2 caps, IDirectDrawSurface7 **out) override;
    HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface7 *src, LPRECT src_rect,
                    DWORD flags) override;
    HRESULT Flip(IDirectDrawSurface7 *target, DWORD flags) override;
    HRESULT GetDC(HDC *out) override;
    HRESULT ReleaseDC(HDC dc) override;
    // blt.cpp
    HRESULT Blt(LPRECT dest_rect, IDirectDrawSurface7 *src, LPRECT src_rect, DWORD flags,
                LPDDBLTFX fx) override;
    HRESULT SetClipper(LPDIRECTDRAWCLIPPER clipper) override;
    HRESULT IsLost() override;

    // A reference the layer holds itself (the primary on its back buffer).
    void add_ref()
    {
        refs_++;
    }
    void drop_ref();
    // Ends the object whatever its references: a seam reset.
    void destroy();

    pixels::Image *pixels() const
    {
        return pixels_;
    }
    Kind kind() const
    {
        return kind_;
    }
    // A primary's back buffer, or null.
    Surface *back() const
    {
        return back_;
    }
    void attach_back(Surface *back)
    {
        back_ = back;
    }

private:
    ~Surface();

    Kind kind_;
    pixels::Image *pixels_;
    ULONG refs_ = 1;
    Surface *back_ = nullptr;
    HDC dc_ = nullptr;
    Clipper *clipper_ = nullptr;
};

// The window's client area was drawn on other than by a copy of the page (picture.cpp):
// the next copy of the page draws all of it.
void forget_window_copy();

// The part of src's rectangle that fits both surfaces, to (dx, dy) in dst; both RGB565.
void clipped_copy(pixels::Image *dst, long dx, long dy, const pixels::Image *src, RECT r);

}  // namespace layer

#endif
