// The layer's DirectDraw surfaces: RGB565 SDL surfaces behind IDirectDrawSurface7.
#ifndef BLOKFALL_PLATFORM_SDL_SURFACE_H
#define BLOKFALL_PLATFORM_SDL_SURFACE_H

#include "platform/sdl/layer.h"

namespace layer {

// A clipper: which window's client area Blt to the primary keeps to.
class Clipper final : public IDirectDrawClipper {
public:
    Clipper();
    Clipper(const Clipper &) = delete;
    Clipper &operator=(const Clipper &) = delete;

    ULONG Release() override;
    HRESULT SetHWnd(DWORD flags, HWND hWnd) override;

    void add_ref() { refs_++; }
    void drop_ref();
    void destroy();
    HWND window() const { return hwnd_; }

private:
    ~Clipper();

    ULONG refs_ = 1;
    HWND hwnd_ = nullptr;
};

class Surface final : public IDirectDrawSurface7 {
public:
    // window: the primary at the normal level, the window's client area, pixel for pixel.
    enum class Kind { primary, back, offscreen, window };

    Surface(Kind kind, SDL_Surface *pixels);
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
    // A lost surface (a primary: with its back buffer) has memory again, holding garbage.
    // The game restores the whole device instead; the layer's tests call this.
    HRESULT Restore();

    // A reference the layer holds itself (the primary on its back buffer).
    void add_ref() { refs_++; }
    void drop_ref();
    // Ends the object whatever its references: a seam reset.
    void destroy();

    SDL_Surface *pixels() const { return pixels_; }
    Kind kind() const { return kind_; }
    bool lost() const { return lost_; }
    DWORD level() const { return level_; }
    // The system takes the memory away (the test seam's lose_surfaces, a change of level).
    void lose() { lost_ = true; }
    // Memory again, holding garbage; a primary's back buffer with it.
    void restore_memory();
    // The client area's new size, black: only the primary at the normal level.
    void resize(int width, int height);
    void attach_back(Surface *back) { back_ = back; }

private:
    ~Surface();

    Kind kind_;
    SDL_Surface *pixels_;
    ULONG refs_ = 1;
    Surface *back_ = nullptr;
    HDC dc_ = nullptr;
    Clipper *clipper_ = nullptr;
    bool lost_ = false;
    DWORD level_;  // the device's cooperative level when it was made
};

// The window's client area was drawn on other than by a copy of the page (blt.cpp):
// the next copy of the page draws all of it.
void forget_window_copy();

// The part of src's rectangle that fits both surfaces, to (dx, dy) in dst; both RGB565.
void clipped_copy(SDL_Surface *dst, long dx, long dy, const SDL_Surface *src, RECT r);

// Every surface that exists, for the live count and the reset.
void surface_born(Surface *s);
void surface_gone(Surface *s);
// Room for one more clipper (a fixed pool).
bool clipper_room();
void clipper_born(Clipper *c);
void clipper_gone(Clipper *c);
int live_clippers();
void clippers_reset();

// The device's cooperative level (DDSCL_NORMAL or the exclusive one), 0 without a device.
DWORD display_level();
// Every surface that exists is lost.
void lose_all_surfaces();
// The window's primary surface at the normal level, or null.
Surface *window_primary();
// RGB565 pixels of that size, black; null when there is no memory.
SDL_Surface *new_pixels(int w, int h);
// The garbage a restored surface holds: no colour the game draws a whole area in, never black.
uint16_t garbage_pixel(int x, int y);

}  // namespace layer

#endif
