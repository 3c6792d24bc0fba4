// The DirectDraw device: full screen, the one display mode, creating surfaces.
#include "platform/sdl/gdi.h"
#include "platform/sdl/surface.h"

#include <cstring>

// Stands in for DirectDraw 7 with a single device whose surfaces are 16-bit SDL pixel buffers.
// DirectDrawCreateEx makes the device, SetCooperativeLevel puts its window in full screen, and
// CreateSurface hands out either the primary, with at most one back buffer, or an offscreen
// surface. Live surfaces are listed in a fixed table, which limits creation and lets ddraw_reset
// find what is left. Calls that can be made to fail ask the seam first, then note their outcome in
// the journal before returning.
const GUID IID_IDirectDraw7 = {
    0x15e65ec0, 0x3b9c, 0x11d2, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};

namespace {

constexpr int PAGE_W = 640;
constexpr int PAGE_H = 480;
// Bounds one offscreen surface to 8192 * 8192 * 2 bytes, 128 MiB.
constexpr DWORD MAX_SIDE = 8192;
constexpr int MAX_SURFACES = 64;

// A null slot is free. Slots empty in any order, so gaps are normal and the count has to walk the
// whole table.
layer::Surface *surfaces[MAX_SURFACES];

// Returns null when SDL cannot allocate; otherwise the surface starts black and is the caller's to
// free or hand on.
SDL_Surface *new_pixels(int w, int h) {
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565);
    if (s != nullptr) SDL_FillRect(s, nullptr, 0);
    return s;
}

int surface_count() {
    int n = 0;
    for (layer::Surface *s : surfaces) n += s != nullptr;
    return n;
}

class Device final : public IDirectDraw7 {
public:
    Device() = default;
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;

    ULONG Release() override;
    HRESULT SetCooperativeLevel(HWND hWnd, DWORD flags) override;
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh_hz,
                           DWORD flags) override;
    HRESULT CreateSurface(LPDDSURFACEDESC2 desc, IDirectDrawSurface7 **out,
                          IUnknown *outer) override;
    HRESULT RestoreDisplayMode() override { return DD_OK; }
    // Placeholders until the window mode is written.
    HRESULT CreateClipper(DWORD, LPDIRECTDRAWCLIPPER *, IUnknown *) override { return DDERR_GENERIC; }
    HRESULT RestoreAllSurfaces() override { return DD_OK; }
    // A seam reset: gone at once, the display not handed back.
    void destroy() { delete this; }

private:
    // Private, so a device ends only through Release or destroy.
    ~Device() = default;
    HRESULT create_primary(const DDSURFACEDESC2 &desc, IDirectDrawSurface7 **out);
    HRESULT create_offscreen(const DDSURFACEDESC2 &desc, IDirectDrawSurface7 **out);

    ULONG refs_ = 1;
    // Remembered so that the last Release can take the same window out of full screen.
    HWND exclusive_for_ = nullptr;
    // Set by the first primary and not cleared again, so each device makes one at most.
    bool has_primary_ = false;
};

Device *the_device = nullptr;

ULONG Device::Release() {
    if (layer::journal_on()) layer::note("Release", 0, 0, 0, "device", 6, "device");
    if (--refs_ > 0) return refs_;
    // Giving up the device gives the display back.
    layer::set_fullscreen(layer::window_of(exclusive_for_), false);
    // Cleared before the delete, so that DirectDrawCreateEx can make a new device.
    the_device = nullptr;
    delete this;
    return 0;
}

HRESULT Device::SetCooperativeLevel(HWND hWnd, DWORD flags) {
    const DWORD known = DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE;
    const DWORD full = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE;
    layer::Window *w = layer::window_of(hWnd);
    // Full screen and exclusive must come together; either alone is refused, while
    // DDSCL_ALLOWREBOOT is accepted and changes nothing.
    const bool bad = w == nullptr || (flags & ~known) != 0 || (flags & full) != full;
    // The seam stands first in the || so that it is asked on bad calls too. When both apply, the
    // bad argument decides the error returned.
    const bool fails = layer::seam_fails(seam::Call::SetCooperativeLevel) || bad;
    if (layer::journal_on())
        layer::notef("SetCooperativeLevel", 0, 0, 0, "", 0, "0x%lx%s", (unsigned long)flags,
                     fails ? " failed" : "");
    if (fails) return bad ? DDERR_INVALIDPARAMS : DDERR_GENERIC;
    exclusive_for_ = hWnd;
    layer::set_fullscreen(w, true);
    return DD_OK;
}

// Only checks the request: 640 x 480 at 16 bits, with default refresh and no flags. Nothing is
// switched here; full screen is SetCooperativeLevel's doing.
HRESULT Device::SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh_hz,
                               DWORD flags) {
    const bool bad =
        width != PAGE_W || height != PAGE_H || bpp != 16 || refresh_hz != 0 || flags != 0;
    const bool fails = layer::seam_fails(seam::Call::SetDisplayMode) || bad;
    if (layer::journal_on())
        layer::notef("SetDisplayMode", 0, 0, 0, "", 0, "%lu %lu %lu %lu %lu%s",
                     (unsigned long)width, (unsigned long)height, (unsigned long)bpp,
                     (unsigned long)refresh_hz, (unsigned long)flags, fails ? " failed" : "");
    if (fails) return bad ? DDERR_INVALIDMODE : DDERR_GENERIC;
    return DD_OK;
}

HRESULT Device::create_primary(const DDSURFACEDESC2 &desc, IDirectDrawSurface7 **out) {
    // The count is read only when its flag says the field was filled in; otherwise there is no
    // back buffer.
    const DWORD backs = (desc.dwFlags & DDSD_BACKBUFFERCOUNT) ? desc.dwBackBufferCount : 0;
    const bool bad = backs > 1 || (backs == 1 && !(desc.ddsCaps.dwCaps & DDSCAPS_FLIP));
    const bool fails = layer::seam_fails(seam::Call::CreatePrimarySurface) || bad || has_primary_;
    if (layer::journal_on())
        layer::notef("CreateSurface", 0, 0, 0, "primary", 7, "primary %lu%s", (unsigned long)backs,
                     fails ? " failed" : "");
    if (fails) return bad ? DDERR_INVALIDPARAMS : DDERR_GENERIC;
    SDL_Surface *front_pixels = new_pixels(PAGE_W, PAGE_H);
    SDL_Surface *back_pixels = backs == 1 ? new_pixels(PAGE_W, PAGE_H) : nullptr;
    // Room for two is asked even without a back buffer: with 62 surfaces live a primary still
    // fits, with 63 it does not.
    if (front_pixels == nullptr || (backs == 1 && back_pixels == nullptr) ||
        surface_count() + 2 > MAX_SURFACES) {
        // SDL_FreeSurface ignores null, so this covers either allocation having failed.
        SDL_FreeSurface(front_pixels);
        SDL_FreeSurface(back_pixels);
        return DDERR_OUTOFMEMORY;
    }
    auto *primary = new layer::Surface(layer::Surface::Kind::primary, front_pixels, "primary");
    // The back buffer is reached through the primary; only the primary goes out to the caller.
    if (back_pixels != nullptr)
        primary->attach_back(new layer::Surface(layer::Surface::Kind::back, back_pixels, "back"));
    has_primary_ = true;
    *out = primary;
    return DD_OK;
}

HRESULT Device::create_offscreen(const DDSURFACEDESC2 &desc, IDirectDrawSurface7 **out) {
    const DWORD sized = DDSD_WIDTH | DDSD_HEIGHT;
    // Checked while still unsigned, so a huge value is refused before the casts to int below.
    const bool bad = (desc.dwFlags & sized) != sized || desc.dwWidth == 0 || desc.dwHeight == 0 ||
                     desc.dwWidth > MAX_SIDE || desc.dwHeight > MAX_SIDE;
    const bool fails = layer::seam_fails(seam::Call::CreateOffscreenSurface) || bad;
    if (layer::journal_on())
        layer::notef("CreateSurface", 0, 0, 0, "offscreen", 9, "offscreen %lu %lu%s",
                     (unsigned long)desc.dwWidth, (unsigned long)desc.dwHeight,
                     fails ? " failed" : "");
    if (fails) return bad ? DDERR_INVALIDPARAMS : DDERR_GENERIC;
    // A full table takes the same way out as a failed allocation.
    SDL_Surface *pixels = surface_count() < MAX_SURFACES
                              ? new_pixels((int)desc.dwWidth, (int)desc.dwHeight)
                              : nullptr;
    if (pixels == nullptr) return DDERR_OUTOFMEMORY;
    *out = new layer::Surface(layer::Surface::Kind::offscreen, pixels, "offscreen");
    return DD_OK;
}

HRESULT Device::CreateSurface(LPDDSURFACEDESC2 desc, IDirectDrawSurface7 **out, IUnknown *outer) {
    if (desc == nullptr || out == nullptr || outer != nullptr || !(desc->dwFlags & DDSD_CAPS)) {
        if (layer::journal_on()) layer::note("CreateSurface", 0, 0, 0, "", 0, "failed");
        return DDERR_INVALIDPARAMS;
    }
    // The primary is tested first, so a request with both caps gets a primary. On failure *out is
    // left untouched.
    if (desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) return create_primary(*desc, out);
    if (desc->ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN) return create_offscreen(*desc, out);
    if (layer::journal_on()) layer::note("CreateSurface", 0, 0, 0, "", 0, "failed");
    return DDERR_INVALIDPARAMS;
}

}  // namespace

namespace layer {

// With no free slot the surface goes unlisted, which is why the creators above check for room
// beforehand.
void surface_born(Surface *s) {
    for (Surface *&slot : surfaces)
        if (slot == nullptr) {
            slot = s;
            return;
        }
}

void surface_gone(Surface *s) {
    for (Surface *&slot : surfaces)
        if (slot == s) slot = nullptr;
}

void ddraw_reset() {
    // Each slot is read as the loop reaches it, so one emptied by an earlier destroy is skipped.
    for (Surface *s : surfaces)
        if (s != nullptr) s->destroy();
    if (the_device != nullptr) the_device->destroy();
    the_device = nullptr;
}

int live_display_objects() { return surface_count() + (the_device != nullptr ? 1 : 0); }

}  // namespace layer

HRESULT WINAPI DirectDrawCreateEx(GUID *lpGuid, LPVOID *lplpDD, REFIID iid, IUnknown *pUnkOuter) {
    // Only the default display (a null GUID), no aggregation, and exactly the IDirectDraw7
    // interface.
    const bool bad = lplpDD == nullptr || lpGuid != nullptr || pUnkOuter != nullptr ||
                     memcmp(&iid, &IID_IDirectDraw7, sizeof(GUID)) != 0;
    // A second device while one lives fails with DDERR_GENERIC.
    const bool fails =
        layer::seam_fails(seam::Call::DirectDrawCreate) || bad || the_device != nullptr;
    if (layer::journal_on())
        layer::note("DirectDrawCreateEx", 0, 0, 0, "", 0, fails ? "failed" : "");
    // Nulled ahead of the failure return, so a failed call leaves no stale pointer; the test is
    // needed because a null lplpDD is itself one of the bad cases.
    if (lplpDD != nullptr) *lplpDD = nullptr;
    if (fails) return bad ? DDERR_INVALIDPARAMS : DDERR_GENERIC;
    layer::text_start();
    the_device = new Device();
    *lplpDD = static_cast<IDirectDraw7 *>(the_device);
    return DD_OK;
}
