// The DirectDraw device: full screen or the normal level, the one display mode, creating
// surfaces and clippers, restoring lost surfaces.
#include "platform/layer/display_device.h"

#include "platform/layer/bmp_header.h"
#include "platform/layer/clipper.h"
#include "platform/layer/gdi.h"
#include "platform/layer/layer.h"
#include "platform/layer/picture.h"
#include "platform/layer/surface.h"
#include "platform/layer/text.h"
#include "platform/layer/window.h"
#include "platform/state_list.h"

#include <algorithm>
#include <cstring>

namespace {

using layer::MAX_SURFACES;
using layer::PAGE_H;
using layer::PAGE_W;

// Makes the single display device and, through it, surfaces and clippers. DirectDrawCreateEx comes
// first, then SetCooperativeLevel, whose level decides what CreateSurface gives for a primary: at
// the normal level an image the size of the window's client area, otherwise a page of fixed size
// with at most one back page. Surfaces are listed in a table of MAX_SURFACES slots, which
// surface_born and surface_gone keep and which the counts, the window's calls and ddraw_release
// walk.
constexpr DWORD EXCLUSIVE = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE;

// Declared ahead because the state list below holds a pointer to it.
class Device;
// The surfaces made, and the one device; each is freed by its own Release.
#define DDRAW_STATE(X)                                \
    X(layer::Surface *, surfaces, [MAX_SURFACES], {}) \
    X(Device *, the_device, , nullptr)
DDRAW_STATE(STATE_DEFINE)

int surface_count()
{
    int n = 0;
    for (layer::Surface *s : surfaces)
        n += s != nullptr;
    return n;
}

// The full-screen and the window kind both count, so a primary of one kind keeps out a second of
// either.
bool primary_exists()
{
    for (layer::Surface *s : surfaces)
        if (s != nullptr && (s->kind() == layer::Surface::Kind::primary ||
                             s->kind() == layer::Surface::Kind::window))
            return true;
    return false;
}

class Device final : public layer::DeviceObject {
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
    HRESULT CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER *out, IUnknown *outer) override;
    HRESULT RestoreAllSurfaces() override;
    // A seam reset: gone at once, the display not handed back.
    void destroy()
    {
        delete this;
    }
    DWORD level() const
    {
        return level_;
    }

private:
    ~Device() = default;
    HRESULT create_primary(const DDSURFACEDESC2 &desc, IDirectDrawSurface7 **out);
    HRESULT create_window_primary(IDirectDrawSurface7 **out);
    HRESULT create_offscreen(const DDSURFACEDESC2 &desc, IDirectDrawSurface7 **out);

    // Starts at 1 for the pointer DirectDrawCreateEx hands out; nothing in this class raises it.
    ULONG refs_ = 1;
    // Kept as a handle and looked up through window_of at each use, not held as a Window pointer.
    HWND window_ = nullptr;
    // Stays 0 until SetCooperativeLevel first succeeds; 0 is not EXCLUSIVE, so until then
    // SetDisplayMode answers DDERR_NOEXCLUSIVEMODE.
    DWORD level_ = 0;
};

ULONG Device::Release()
{
    if (--refs_ > 0)
        return refs_;
    // Giving up the device gives the display back.
    if (level_ == EXCLUSIVE)
        layer::set_fullscreen(layer::window_of(window_), false);
    // Cleared so that DirectDrawCreateEx, which refuses while a device exists, can make another.
    the_device = nullptr;
    delete this;
    return 0;
}

HRESULT Device::SetCooperativeLevel(HWND hWnd, DWORD flags)
{
    const DWORD known = DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE;
    layer::Window *w = layer::window_of(hWnd);
    // Both EXCLUSIVE bits must be set and no flag outside known. DDSCL_ALLOWREBOOT is accepted but
    // not stored, so the level compares equal to EXCLUSIVE with or without it.
    const bool exclusive = (flags & ~known) == 0 && (flags & EXCLUSIVE) == EXCLUSIVE;
    // The normal level may go without a window; a window named must exist.
    const bool normal = flags == DDSCL_NORMAL && (hWnd == nullptr || w != nullptr);
    const bool bad = !(normal || (exclusive && w != nullptr));
    const bool fails = bad;
    if (fails)
        return bad ? DDERR_INVALIDPARAMS : DDERR_GENERIC;
    const DWORD level = exclusive ? EXCLUSIVE : DDSCL_NORMAL;
    // Done before window_ is overwritten: the window to bring back is the one full screen until
    // now, which may not be the new one.
    if (level_ == EXCLUSIVE && !exclusive)
        layer::set_fullscreen(layer::window_of(window_), false);
    level_ = level;
    window_ = hWnd;
    if (exclusive)
        layer::set_fullscreen(w, true);
    return DD_OK;
}

HRESULT Device::SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh_hz, DWORD flags)
{
    const bool bad =
        width != PAGE_W || height != PAGE_H || bpp != 16 || refresh_hz != 0 || flags != 0;
    // A window on the desktop leaves the desktop's mode alone.
    const bool not_exclusive = level_ != EXCLUSIVE;
    const bool fails = bad || not_exclusive;
    // A wrong mode is reported ahead of a wrong level, so a bad size at the normal level gives
    // DDERR_INVALIDMODE.
    if (bad)
        return DDERR_INVALIDMODE;
    if (not_exclusive)
        return DDERR_NOEXCLUSIVEMODE;
    return fails ? DDERR_GENERIC : DD_OK;
}

HRESULT Device::create_primary(const DDSURFACEDESC2 &desc, IDirectDrawSurface7 **out)
{
    // The count means something only when its flag is set; without the flag the primary has no
    // back page.
    const DWORD backs = (desc.dwFlags & DDSD_BACKBUFFERCOUNT) ? desc.dwBackBufferCount : 0;
    const bool bad = backs > 1 || (backs == 1 && !(desc.ddsCaps.dwCaps & DDSCAPS_FLIP));
    // Page flipping needs the screen to itself.
    const bool no_flip = backs > 0 && level_ == DDSCL_NORMAL;
    const bool fails = bad || no_flip || primary_exists();
    if (bad)
        return DDERR_INVALIDPARAMS;
    if (no_flip)
        return DDERR_NOEXCLUSIVEMODE;
    if (fails)
        return DDERR_GENERIC;
    // Past the checks above, a primary at the normal level has no back page, so the window path
    // needs no count.
    if (level_ == DDSCL_NORMAL)
        return create_window_primary(out);
    pixels::Image *front_pixels = layer::new_pixels(PAGE_W, PAGE_H);
    pixels::Image *back_pixels = backs == 1 ? layer::new_pixels(PAGE_W, PAGE_H) : nullptr;
    // Room is checked before any Surface is made, since surface_born leaves one unlisted when no
    // slot is free. Two slots are asked for whether or not there is a back page: with 62 in use 62
    // + 2 = 64 passes, with 63 it does not. Either image may be null when the two are freed.
    if (front_pixels == nullptr || (backs == 1 && back_pixels == nullptr) ||
        surface_count() + 2 > MAX_SURFACES) {
        pixels::free_image(front_pixels);
        pixels::free_image(back_pixels);
        return DDERR_OUTOFMEMORY;
    }
    auto *primary = new layer::Surface(layer::Surface::Kind::primary, front_pixels);
    if (back_pixels != nullptr)
        primary->attach_back(new layer::Surface(layer::Surface::Kind::back, back_pixels));
    *out = primary;
    return DD_OK;
}

// The client area of the device's window, pixel for pixel; with no window, the desktop's size.
HRESULT Device::create_window_primary(IDirectDrawSurface7 **out)
{
    // A window named in SetCooperativeLevel wins; a normal level set without one falls back to the
    // current window.
    layer::Window *w = window_ != nullptr ? layer::window_of(window_) : layer::current_window();
    RECT c = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (w != nullptr)
        c = layer::client_on_screen(w);
    // An empty client area, as a minimised window can have, still gives an image of 1 by 1.
    const int cw = std::max<int>(1, (int)(c.right - c.left)),
              ch = std::max<int>(1, (int)(c.bottom - c.top));
    pixels::Image *pixels =
        surface_count() < MAX_SURFACES ? layer::new_client_image(cw, ch) : nullptr;
    if (pixels == nullptr)
        return DDERR_OUTOFMEMORY;
    *out = new layer::Surface(layer::Surface::Kind::window, pixels);
    return DD_OK;
}

HRESULT Device::CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER *out, IUnknown *outer)
{
    const bool bad = flags != 0 || out == nullptr || outer != nullptr;
    const bool fails = bad;
    const bool room = layer::clipper_room();
    // Cleared before any refusal, so a caller that ignores the result holds null and not a stale
    // pointer.
    if (out != nullptr)
        *out = nullptr;
    if (bad)
        return DDERR_INVALIDPARAMS;
    if (fails)
        return DDERR_GENERIC;
    if (!room)
        return DDERR_OUTOFMEMORY;
    *out = new layer::Clipper();
    return DD_OK;
}

// Nothing takes a surface away here: there is nothing to restore.
HRESULT Device::RestoreAllSurfaces()
{
    return DD_OK;
}

HRESULT Device::create_offscreen(const DDSURFACEDESC2 &desc, IDirectDrawSurface7 **out)
{
    const DWORD sized = DDSD_WIDTH | DDSD_HEIGHT;
    // Both size flags must be set before the sizes are believed. The upper limit also keeps the
    // casts to int below in range.
    const bool bad = (desc.dwFlags & sized) != sized || desc.dwWidth == 0 || desc.dwHeight == 0 ||
                     desc.dwWidth > layer::MAX_BITMAP_SIDE ||
                     desc.dwHeight > layer::MAX_BITMAP_SIDE;
    const bool fails = bad;
    if (fails)
        return bad ? DDERR_INVALIDPARAMS : DDERR_GENERIC;
    pixels::Image *pixels = surface_count() < MAX_SURFACES
                                ? layer::new_pixels((int)desc.dwWidth, (int)desc.dwHeight)
                                : nullptr;
    if (pixels == nullptr)
        return DDERR_OUTOFMEMORY;
    *out = new layer::Surface(layer::Surface::Kind::offscreen, pixels);
    return DD_OK;
}

HRESULT Device::CreateSurface(LPDDSURFACEDESC2 desc, IDirectDrawSurface7 **out, IUnknown *outer)
{
    // On this and the later refusals *out is left as it was, unlike in CreateClipper; the create
    // functions write it only on success.
    if (desc == nullptr || out == nullptr || outer != nullptr || !(desc->dwFlags & DDSD_CAPS)) {
        return DDERR_INVALIDPARAMS;
    }
    // Tested first, so a request with both capability bits gets a primary.
    if (desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE)
        return create_primary(*desc, out);
    if (desc->ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN)
        return create_offscreen(*desc, out);
    return DDERR_INVALIDPARAMS;
}

}  // namespace

namespace layer {

STATE_OF_FILE(ddraw, DDRAW_STATE)

pixels::Image *new_pixels(int w, int h)
{
    return pixels::new_image(w, h);
}

std::span<Surface *const> live_surfaces()
{
    return surfaces;
}

DWORD display_level()
{
    return the_device != nullptr ? the_device->level() : 0;
}

Surface *window_primary()
{
    for (Surface *s : surfaces)
        if (s != nullptr && s->kind() == Surface::Kind::window)
            return s;
    return nullptr;
}

void client_resized(int width, int height)
{
    // Without a window primary, as in full screen, there is nothing to resize. A size of 0 becomes
    // 1, as when the primary is made.
    if (Surface *s = window_primary())
        resize_client(s->pixels(), width > 0 ? width : 1, height > 0 ? height : 1);
}

void erase_client(RECT r)
{
    Surface *s = window_primary();
    if (s == nullptr) {
        present_black();
        return;
    }
    // RECT holds edges, with right and bottom outside it, while the pixel rectangle takes a corner
    // and a size: left 10 and right 30 give a width of 20.
    erase_on_window(
        s->pixels(),
        pixels::Rect{(int)r.left, (int)r.top, (int)(r.right - r.left), (int)(r.bottom - r.top)});
}

void surface_born(Surface *s)
{
    // The reference lets the loop write into the table itself. With no free slot the surface goes
    // unrecorded, so the creating functions check surface_count first.
    for (Surface *&slot : surfaces)
        if (slot == nullptr) {
            slot = s;
            return;
        }
}

void surface_gone(Surface *s)
{
    for (Surface *&slot : surfaces)
        if (slot == s)
            slot = nullptr;
}

void ddraw_release()
{
    // Each slot is read only when the loop reaches it, so a surface that surface_gone has taken
    // out in the meantime is passed over.
    for (Surface *s : surfaces)
        if (s != nullptr)
            s->destroy();
    clippers_reset();
    if (the_device != nullptr)
        the_device->destroy();
}

int live_display_objects()
{
    return surface_count() + live_clippers() + (the_device != nullptr ? 1 : 0);
}

}  // namespace layer

HRESULT WINAPI layer::win32::DirectDrawCreateEx(GUID *lpGuid, LPVOID *lplpDD, REFIID iid,
                                                IUnknown *pUnkOuter)
{
    // The interface asked for must match IID_IDirectDraw7 byte for byte.
    const bool bad = lplpDD == nullptr || lpGuid != nullptr || pUnkOuter != nullptr ||
                     memcmp(&iid, &IID_IDirectDraw7, sizeof(GUID)) != 0;
    // One device at a time: a second request with good arguments gets DDERR_GENERIC until the
    // first is released.
    const bool fails = bad || the_device != nullptr;
    if (lplpDD != nullptr)
        *lplpDD = nullptr;
    if (fails)
        return bad ? DDERR_INVALIDPARAMS : DDERR_GENERIC;
    layer::text_start();
    the_device = new Device();
    *lplpDD = static_cast<IDirectDraw7 *>(the_device);
    return DD_OK;
}
