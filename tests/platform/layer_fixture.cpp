/*
 * Sets up the window and the DirectDraw objects the layer tests work on, and gives them direct
 * access to surface pixels. A test opens the window first, which also clears the shared message
 * record and hook, then a full-screen or a windowed display on it. Messages pass through the
 * recording procedure, which notes each one before the hook or the default procedure handles it.
 * The set-up steps use EXPECT, because ASSERT cannot be used in a function that returns a value: a
 * failed step is reported and the next one still runs.
 */
#include "tests/platform/layer_fixture.h"

#include "tests/support/test_window.h"

#include "platform/layer/picture.h"
#include "platform/layer/surface.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fixture {

// Both parts are decimal: WM_KEYDOWN for the A key is kept as "256 65".
std::vector<std::string> received;
LRESULT (*also)(HWND, UINT, WPARAM, LPARAM) = nullptr;

// Recording comes before handling, so a message sent from within the handling stands after the one
// that caused it.
LRESULT CALLBACK recording_proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    received.push_back(std::to_string(msg) + " " + std::to_string(wParam));
    if (also != nullptr)
        return also(hWnd, msg, wParam, lParam);
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// The record and the hook are cleared before the window is made: messages of its creation are
// kept, and a hook left by an earlier test does not see them. A test must therefore set its own
// hook after this call.
HWND open_window()
{
    seam::reset();
    received.clear();
    also = nullptr;
    return open_test_window("Tester",
                            recording_proc,
                            WS_POPUP | WS_VISIBLE,
                            GetSystemMetrics(SM_CXSCREEN),
                            GetSystemMetrics(SM_CYSCREEN));
}

// The order is DirectDraw's: exclusive level, then display mode, then a primary surface with one
// back buffer. The back buffer is not created on its own but fetched from the primary's flip
// chain.
Display open_display(HWND hWnd)
{
    Display d;
    EXPECT_EQ(DirectDrawCreateEx(nullptr, (LPVOID *)&d.dd, IID_IDirectDraw7, nullptr), DD_OK);
    EXPECT_EQ(
        d.dd->SetCooperativeLevel(hWnd, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE),
        DD_OK);
    EXPECT_EQ(d.dd->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
    DDSURFACEDESC2 ddsd;
    memset(&ddsd, 0, sizeof ddsd);
    ddsd.dwSize = sizeof ddsd;
    ddsd.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    ddsd.dwBackBufferCount = 1;
    EXPECT_EQ(d.dd->CreateSurface(&ddsd, &d.primary, nullptr), DD_OK);
    DDSCAPS2 caps;
    memset(&caps, 0, sizeof caps);
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    EXPECT_EQ(d.primary->GetAttachedSurface(&caps, &d.back), DD_OK);
    return d;
}

// Sets no display mode and has no flip chain: the back surface is separate, and a test brings it
// to the window with Blt.
Display open_window_display(HWND hWnd)
{
    Display d;
    EXPECT_EQ(DirectDrawCreateEx(nullptr, (LPVOID *)&d.dd, IID_IDirectDraw7, nullptr), DD_OK);
    EXPECT_EQ(d.dd->SetCooperativeLevel(hWnd, DDSCL_NORMAL), DD_OK);
    EXPECT_EQ(d.dd->CreateClipper(0, &d.clipper, nullptr), DD_OK);
    EXPECT_EQ(d.clipper->SetHWnd(0, hWnd), DD_OK);
    DDSURFACEDESC2 ddsd;
    memset(&ddsd, 0, sizeof ddsd);
    ddsd.dwSize = sizeof ddsd;
    ddsd.dwFlags = DDSD_CAPS;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    EXPECT_EQ(d.dd->CreateSurface(&ddsd, &d.primary, nullptr), DD_OK);
    EXPECT_EQ(d.primary->SetClipper(d.clipper), DD_OK);
    d.back = offscreen(d.dd, 640, 480);
    return d;
}

void border_window(HWND hWnd, int x, int y, int w, int h)
{
    SetWindowLongA(hWnd, GWL_STYLE, (LONG)(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    // The frame is measured around a client area at the origin, so left and top come out as minus
    // the frame's thickness there. With a frame 4 wide on the left and x = 192, the window goes to
    // 188 and its client area starts at 192.
    RECT r{0, 0, w, h};
    EXPECT_TRUE(AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, 0, 0));
    EXPECT_TRUE(SetWindowPos(hWnd,
                             HWND_TOP,
                             x + r.left,
                             y + r.top,
                             r.right - r.left,
                             r.bottom - r.top,
                             SWP_FRAMECHANGED | SWP_SHOWWINDOW));
}

std::vector<MSG> drain()
{
    std::vector<MSG> out;
    MSG m;
    // A WM_PAINT the procedure leaves due comes again and again: the bound ends it.
    while (out.size() < 100 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        // Kept before dispatch, so a WM_QUIT that ends the loop is the last entry.
        out.push_back(m);
        DispatchMessageA(&m);
        if (m.message == WM_QUIT)
            break;
    }
    return out;
}

LPDIRECTDRAWSURFACE7 offscreen(LPDIRECTDRAW7 dd, DWORD w, DWORD h)
{
    DDSURFACEDESC2 ddsd;
    memset(&ddsd, 0, sizeof ddsd);
    ddsd.dwSize = sizeof ddsd;
    ddsd.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ddsd.dwWidth = w;
    ddsd.dwHeight = h;
    LPDIRECTDRAWSURFACE7 s = nullptr;
    EXPECT_EQ(dd->CreateSurface(&ddsd, &s, nullptr), DD_OK);
    return s;
}

namespace {
// The cast is unchecked, so the surface must be one the layer made. Every pixel helper goes
// through here, so ready_to_draw runs before each access.
pixels::Image *pixels_of(LPDIRECTDRAWSURFACE7 s)
{
    pixels::Image *p = static_cast<layer::Surface *>(s)->pixels();
    layer::ready_to_draw(p);
    return p;
}
}  // namespace

void fill(LPDIRECTDRAWSURFACE7 s, RECT r, uint16_t rgb565)
{
    // RECT holds edges, pixels::Rect a corner and a size: 10, 20, 30, 60 becomes 10, 20, 20, 40.
    pixels::Rect sr{r.left, r.top, r.right - r.left, r.bottom - r.top};
    pixels::fill(pixels_of(s), &sr, rgb565);
}

void fill_each(LPDIRECTDRAWSURFACE7 s, uint16_t (*value)(int x, int y))
{
    pixels::Image *p = pixels_of(s);
    for (int y = 0; y < p->h; y++) {
        // The pitch counts bytes and may exceed two per pixel, so the row is found on a byte
        // pointer before the cast to 16-bit pixels.
        auto *row = (uint16_t *)((uint8_t *)p->pixels + (size_t)y * p->pitch);
        for (int x = 0; x < p->w; x++)
            row[x] = value(x, y);
    }
}

// Nothing checks x and y: they must lie within the surface.
uint16_t pixel(LPDIRECTDRAWSURFACE7 s, int x, int y)
{
    pixels::Image *p = pixels_of(s);
    return ((const uint16_t *)((const uint8_t *)p->pixels + (size_t)y * p->pitch))[x];
}

int width(LPDIRECTDRAWSURFACE7 s)
{
    return pixels_of(s)->w;
}
int height(LPDIRECTDRAWSURFACE7 s)
{
    return pixels_of(s)->h;
}

}  // namespace fixture
