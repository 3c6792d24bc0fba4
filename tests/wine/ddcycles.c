/* ddcycles HOW CYCLES: the DirectDraw calls of the game's full screen <-> window
 * round trip, and nothing else, in a window of its own; after each cycle one
 * line with the process's working set in KiB. It tells Wine's own growth from
 * the game's. HOW:
 *   trip    what a round trip does: a device for the full screen (exclusive
 *           level, 640 x 480 x 16, a flipping chain), all released; then a
 *           device for the window (normal level, primary, clipper, a 640 x 480
 *           off-screen surface), all released
 *   full    only the full screen's half
 *   window  only the window's half
 *   device  a device created and released, no level set
 *   keep    both halves on one device made once: only the levels change
 * Exits 0, or 1 when a call fails (which one on standard error). */
#define PSAPI_VERSION 2
#include <windows.h>

#include <ddraw.h>
#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static HWND window;
static int failed;

static void check(HRESULT hr, const char *what)
{
    if (hr != DD_OK && !failed) {
        fprintf(stderr, "ddcycles: %s failed: 0x%08lx\n", what, (unsigned long)hr);
        failed = 1;
    }
}

static LPDIRECTDRAW7 new_device(void)
{
    LPDIRECTDRAW7 dd = NULL;
    check(DirectDrawCreateEx(NULL, (void **)&dd, &IID_IDirectDraw7, NULL), "DirectDrawCreateEx");
    return dd;
}

static void full_screen(LPDIRECTDRAW7 dd)
{
    DDSURFACEDESC2 ddsd;
    DDSCAPS2 caps;
    LPDIRECTDRAWSURFACE7 primary = NULL, back = NULL;
    check(IDirectDraw7_SetCooperativeLevel(
              dd, window, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE),
          "SetCooperativeLevel exclusive");
    check(IDirectDraw7_SetDisplayMode(dd, 640, 480, 16, 0, 0), "SetDisplayMode");
    memset(&ddsd, 0, sizeof ddsd);
    ddsd.dwSize = sizeof ddsd;
    ddsd.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    ddsd.dwBackBufferCount = 1;
    check(IDirectDraw7_CreateSurface(dd, &ddsd, &primary, NULL), "CreateSurface flipping");
    if (primary == NULL)
        return;
    memset(&caps, 0, sizeof caps);
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    check(IDirectDrawSurface7_GetAttachedSurface(primary, &caps, &back), "GetAttachedSurface");
    check(IDirectDrawSurface7_Flip(primary, NULL, DDFLIP_WAIT), "Flip");
    if (back != NULL)
        IDirectDrawSurface7_Release(back);
    IDirectDrawSurface7_Release(primary);
}

static void in_window(LPDIRECTDRAW7 dd)
{
    DDSURFACEDESC2 ddsd;
    LPDIRECTDRAWSURFACE7 primary = NULL, back = NULL;
    LPDIRECTDRAWCLIPPER clipper = NULL;
    RECT dest = {10, 10, 650, 490};
    check(IDirectDraw7_SetCooperativeLevel(dd, window, DDSCL_NORMAL), "SetCooperativeLevel normal");
    memset(&ddsd, 0, sizeof ddsd);
    ddsd.dwSize = sizeof ddsd;
    ddsd.dwFlags = DDSD_CAPS;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    check(IDirectDraw7_CreateSurface(dd, &ddsd, &primary, NULL), "CreateSurface primary");
    memset(&ddsd, 0, sizeof ddsd);
    ddsd.dwSize = sizeof ddsd;
    ddsd.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ddsd.dwWidth = 640;
    ddsd.dwHeight = 480;
    check(IDirectDraw7_CreateSurface(dd, &ddsd, &back, NULL), "CreateSurface off-screen");
    check(IDirectDraw7_CreateClipper(dd, 0, &clipper, NULL), "CreateClipper");
    if (primary == NULL || back == NULL || clipper == NULL)
        return;
    check(IDirectDrawClipper_SetHWnd(clipper, 0, window), "SetHWnd");
    check(IDirectDrawSurface7_SetClipper(primary, clipper), "SetClipper");
    check(IDirectDrawSurface7_Blt(primary, &dest, back, NULL, DDBLT_WAIT, NULL), "Blt");
    IDirectDrawSurface7_Release(back);
    IDirectDrawSurface7_Release(primary);
    IDirectDrawClipper_Release(clipper);
}

static void pump(void)
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

static void cycle(const char *how, LPDIRECTDRAW7 kept)
{
    LPDIRECTDRAW7 dd;
    if (strcmp(how, "keep") == 0) {
        full_screen(kept);
        check(IDirectDraw7_RestoreDisplayMode(kept), "RestoreDisplayMode");
        in_window(kept);
        return;
    }
    if (strcmp(how, "trip") == 0 || strcmp(how, "full") == 0) {
        dd = new_device();
        if (dd != NULL) {
            full_screen(dd);
            IDirectDraw7_Release(dd);
        }
        pump();
    }
    if (strcmp(how, "trip") == 0 || strcmp(how, "window") == 0) {
        dd = new_device();
        if (dd != NULL) {
            in_window(dd);
            IDirectDraw7_Release(dd);
        }
    }
    if (strcmp(how, "device") == 0) {
        dd = new_device();
        if (dd != NULL)
            IDirectDraw7_Release(dd);
    }
}

int main(int argc, char **argv)
{
    static const char *const hows[] = {"trip", "full", "window", "device", "keep"};
    int known = 0;
    for (size_t i = 0; argc == 3 && i < sizeof hows / sizeof hows[0]; i++)
        known |= strcmp(argv[1], hows[i]) == 0;
    if (!known) {
        fprintf(stderr, "usage: ddcycles trip|full|window|device|keep CYCLES\n");
        return 2;
    }
    window = CreateWindowExA(0,
                             "STATIC",
                             "ddcycles",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             0,
                             0,
                             656,
                             519,
                             NULL,
                             NULL,
                             GetModuleHandleA(NULL),
                             NULL);
    LPDIRECTDRAW7 kept = strcmp(argv[1], "keep") == 0 ? new_device() : NULL;
    for (int i = 1; i <= atoi(argv[2]) && !failed; i++) {
        PROCESS_MEMORY_COUNTERS counters;
        cycle(argv[1], kept);
        pump();
        counters.cb = sizeof counters;
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        printf("%d %lu\n", i, (unsigned long)(counters.WorkingSetSize / 1024));
        fflush(stdout);
    }
    if (kept != NULL)
        IDirectDraw7_Release(kept);
    DestroyWindow(window);
    return failed;
}
