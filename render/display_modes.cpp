// The window's display and the present of each mode.
#include "render/display_modes.h"

#include <cstring>

#include "errors/messages.h"
#include "render/display.h"

int windowed = 0;
HWND display_window = NULL;

int init_display(HWND hWnd)
{
    display_window = hWnd;
    if (windowed)
        return init_window_display(hWnd);
    return init_ddraw(hWnd);
}

static HRESULT create_window_surfaces()
{
    DDSURFACEDESC2 ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    hr = lpDD->CreateSurface(&ddsd, &lpDDSPrimary, NULL);
    if (hr != DD_OK)
        return hr;

    // Frames are composed at 640 x 480, as in the full screen, and only
    // stretched when shown, so both modes draw the very same frame.
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ddsd.dwWidth = 640;
    ddsd.dwHeight = 480;
    hr = lpDD->CreateSurface(&ddsd, &lpDDSBack, NULL);
    return hr;
}

int init_window_display(HWND hWnd)
{
    hr = DirectDrawCreateEx(NULL, (void **)&lpDD, IID_IDirectDraw7, NULL);
    if (hr != DD_OK) {
        ErrStr = Err_DirectDrawCreate;
        return 0;
    }
    // The desktop keeps its mode; the game shares the screen with the others.
    hr = lpDD->SetCooperativeLevel(hWnd, DDSCL_NORMAL);
    if (hr != DD_OK) {
        ErrStr = Err_Coop;
        return 0;
    }
    if (create_window_surfaces() != DD_OK) {
        ErrStr = Err_CreateSurf;
        return 0;
    }
    // The primary is the whole desktop: the clipper keeps the Blt inside our window.
    hr = lpDD->CreateClipper(0, &lpClipper, NULL);
    if (hr == DD_OK)
        hr = lpClipper->SetHWnd(0, hWnd);
    if (hr == DD_OK)
        hr = lpDDSPrimary->SetClipper(lpClipper);
    if (hr != DD_OK) {
        ErrStr = Err_Clipper;
        return 0;
    }
    return 1;
}

int set_up_display_again(HWND hWnd)
{
    if (init_display(hWnd) && load_images())
        return 1;
    release_display();
    // Only start-up reports; a failed set-up later is met by the caller.
    ErrStr = NULL;
    return 0;
}

// The largest 4:3 rectangle inside the client area, centred, in screen
// coordinates; what lies around it stays the class brush's black.
static int picture_rect(RECT *dest)
{
    RECT client;
    if (!GetClientRect(display_window, &client))
        return 0;
    LONG width = client.right - client.left;
    LONG height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return 0;  // minimised: nothing to show
    if (width * 3 > height * 4)
        width = height * 4 / 3;
    else
        height = width * 3 / 4;
    POINT origin = {(client.right - width) / 2, (client.bottom - height) / 2};
    ClientToScreen(display_window, &origin);
    dest->left = origin.x;
    dest->top = origin.y;
    dest->right = origin.x + width;
    dest->bottom = origin.y + height;
    return 1;
}

HRESULT present_frame()
{
    if (!windowed)
        return lpDDSPrimary->Flip(NULL, DDFLIP_WAIT);
    RECT dest;
    if (!picture_rect(&dest))
        return DD_OK;
    return lpDDSPrimary->Blt(&dest, lpDDSBack, NULL, DDBLT_WAIT, NULL);
}
