// The layer's DirectDraw surfaces: RGB565 SDL surfaces behind IDirectDrawSurface7.
#ifndef BLOKFALL_PLATFORM_SDL_SURFACE_H
#define BLOKFALL_PLATFORM_SDL_SURFACE_H

#include "platform/sdl/layer.h"

namespace layer {

class Surface final : public IDirectDrawSurface7 {
public:
    enum class Kind { primary, back, offscreen };

    Surface(Kind kind, SDL_Surface *pixels, const char *label);
    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;

    ULONG Release() override;
    HRESULT GetAttachedSurface(LPDDSCAPS2 caps, IDirectDrawSurface7 **out) override;
    HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface7 *src, LPRECT src_rect,
                    DWORD flags) override;
    HRESULT Flip(IDirectDrawSurface7 *target, DWORD flags) override;
    HRESULT GetDC(HDC *out) override;
    HRESULT ReleaseDC(HDC dc) override;
    HRESULT Blt(LPRECT dest_rect, IDirectDrawSurface7 *src, LPRECT src_rect, DWORD flags,
                LPDDBLTFX fx) override;
    HRESULT SetClipper(LPDIRECTDRAWCLIPPER clipper) override;
    HRESULT IsLost() override;
    HRESULT Restore() override;

    // A reference the layer holds itself (the primary on its back buffer).
    void add_ref() { refs_++; }
    void drop_ref();
    // Ends the object whatever its references: a seam reset.
    void destroy();

    SDL_Surface *pixels() const { return pixels_; }
    const char *label() const { return label_; }
    // The journal names a surface by the file its pixels came from.
    void set_label(const char *label);
    void attach_back(Surface *back) { back_ = back; }

private:
    ~Surface();

    Kind kind_;
    SDL_Surface *pixels_;
    ULONG refs_ = 1;
    Surface *back_ = nullptr;
    HDC dc_ = nullptr;
    char label_[64] = {};
};

// The part of src's rectangle that fits both surfaces, to (dx, dy) in dst; both RGB565.
void clipped_copy(SDL_Surface *dst, long dx, long dy, const SDL_Surface *src, RECT r);

// About to write to or free these pixels: if they are the visible page, the
// test seam keeps a copy first, as it reads the page in place until then.
#ifdef BLOKFALL_TEST_SEAM
void seam_keep_page(const SDL_Surface *pixels);
#else
inline void seam_keep_page(const SDL_Surface *) {}
#endif

// Every surface that exists, for the live count and the reset.
void surface_born(Surface *s);
void surface_gone(Surface *s);

}  // namespace layer

#endif
