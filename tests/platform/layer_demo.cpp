// A small program of the layer, not the game: one window, a frame with a bitmap
// and a line of text, the keys it gets on standard output, Escape to quit; Alt+Enter
// switches between full screen and a framed window, as the game does, and prints
// where the page then lies. Its working directory holds demo.bmp. Run under Xvfb by
// layer_demo_test.sh.
#include "platform/win32.h"
#include "platform/sdl/win32_extra.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// Kept for present_window, which is reached through draw_frame and gets no window handle. WinMain
// sets it before the first frame.
HWND demo_window;

LPDIRECTDRAW7 dd;
// In full screen back is the buffer attached to primary; in a window it is an offscreen surface of
// its own. Both are held by a reference and released in the same way.
LPDIRECTDRAWSURFACE7 primary, back, picture;
LPDIRECTDRAWCLIPPER clipper;
// Picks how a frame reaches the screen: a flip when false, a stretched copy when true. It must
// match the display that is open, so the switch changes it only after release_all.
bool windowed = false;

// Copes with a display that was only partly set up, because each pointer is tested first. The
// surfaces and the clipper go before the DirectDraw object that made them.
void release_all() {
    if (picture != nullptr) picture->Release();
    if (back != nullptr) back->Release();
    if (primary != nullptr) primary->Release();
    if (clipper != nullptr) clipper->Release();
    if (dd != nullptr) dd->Release();
    // The nulls let release_all run twice, as it does when a failed switch destroys the window.
    // They also keep WM_PAINT from drawing while no display is open.
    picture = back = primary = nullptr;
    clipper = nullptr;
    dd = nullptr;
}

// A framed window whose client area is the page times the largest whole number that
// fits the work area, centred in it.
void frame_window(HWND hWnd) {
    RECT work{0, 0, 640, 480};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Adjusting an empty rectangle leaves just the borders and title bar, so its width and height
    // are what the frame adds to the client area.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, 0, 0);
    const int frame_w = frame.right - frame.left, frame_h = frame.bottom - frame.top;
    // The scale never drops below 1, even if the work area is too small. With a work area of 1920
    // by 1040 and a frame adding 6 by 25, scale 2 fits (1286 by 985) and scale 3 does not (1926
    // wide), so the window goes to 317, 27.
    int scale = 1;
    while (640 * (scale + 1) + frame_w <= work.right - work.left &&
           480 * (scale + 1) + frame_h <= work.bottom - work.top)
        scale++;
    const int w = 640 * scale + frame_w, h = 480 * scale + frame_h;
    // The style is set first; SWP_FRAMECHANGED in the next call then makes the window take on the
    // new frame.
    SetWindowLongA(hWnd, GWL_STYLE, (LONG)(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    SetWindowPos(hWnd, HWND_NOTOPMOST, work.left + (work.right - work.left - w) / 2,
                 work.top + (work.bottom - work.top - h) / 2, w, h,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

// On failure whatever was already made stays in the globals, and the caller must get it freed
// through release_all. The same holds for open_display.
bool open_window_display(HWND hWnd) {
    if (DirectDrawCreateEx(nullptr, (LPVOID *)&dd, IID_IDirectDraw7, nullptr) != DD_OK)
        return false;
    if (dd->SetCooperativeLevel(hWnd, DDSCL_NORMAL) != DD_OK) return false;
    // In a window the primary surface is the whole desktop, so the clipper keeps the copies inside
    // this window's visible part.
    if (dd->CreateClipper(0, &clipper, nullptr) != DD_OK || clipper->SetHWnd(0, hWnd) != DD_OK)
        return false;
    DDSURFACEDESC2 ddsd;
    memset(&ddsd, 0, sizeof ddsd);
    ddsd.dwSize = sizeof ddsd;
    ddsd.dwFlags = DDSD_CAPS;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (dd->CreateSurface(&ddsd, &primary, nullptr) != DD_OK) return false;
    if (primary->SetClipper(clipper) != DD_OK) return false;
    // Cleared again so that nothing from the primary's description carries over. The page needs
    // its own surface because there is no flip chain in this mode.
    memset(&ddsd, 0, sizeof ddsd);
    ddsd.dwSize = sizeof ddsd;
    ddsd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ddsd.dwWidth = 640;
    ddsd.dwHeight = 480;
    return dd->CreateSurface(&ddsd, &back, nullptr) == DD_OK;
}

bool open_display(HWND hWnd) {
    if (DirectDrawCreateEx(nullptr, (LPVOID *)&dd, IID_IDirectDraw7, nullptr) != DD_OK)
        return false;
    // Exclusive full-screen access has to come first: the mode change and the flipping primary
    // below depend on it.
    if (dd->SetCooperativeLevel(hWnd, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE) !=
        DD_OK)
        return false;
    if (dd->SetDisplayMode(640, 480, 16, 0, 0) != DD_OK) return false;
    DDSURFACEDESC2 ddsd;
    memset(&ddsd, 0, sizeof ddsd);
    ddsd.dwSize = sizeof ddsd;
    ddsd.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    ddsd.dwBackBufferCount = 1;
    if (dd->CreateSurface(&ddsd, &primary, nullptr) != DD_OK) return false;
    DDSCAPS2 caps;
    memset(&caps, 0, sizeof caps);
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    return primary->GetAttachedSurface(&caps, &back) == DD_OK;
}

// Needs an open display, since the picture becomes a surface of dd. It is loaded again after each
// switch, because release_all drops it with the rest.
bool load_picture() {
    HBITMAP bit = (HBITMAP)LoadImageA(nullptr, "demo.bmp", IMAGE_BITMAP, 0, 0,
                                      LR_LOADFROMFILE | LR_DEFAULTSIZE);
    if (bit == nullptr) return false;
    BITMAP bm;
    GetObjectA(bit, sizeof bm, &bm);
    DDSURFACEDESC2 ddsd;
    memset(&ddsd, 0, sizeof ddsd);
    ddsd.dwSize = sizeof ddsd;
    ddsd.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ddsd.dwWidth = (DWORD)bm.bmWidth;
    ddsd.dwHeight = (DWORD)bm.bmHeight;
    HDC hdc = nullptr;
    if (dd->CreateSurface(&ddsd, &picture, nullptr) == DD_OK && picture->GetDC(&hdc) == DD_OK) {
        HDC mem = CreateCompatibleDC(hdc);
        SelectObject(mem, bit);
        BitBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        picture->ReleaseDC(hdc);
        DeleteDC(mem);
    }
    // Deleted only after the memory DC is gone, because a bitmap still selected into a DC must not
    // be deleted.
    DeleteObject(bit);
    return picture != nullptr;
}

// The window's page: the client area black, the page stretched into it with 4:3 kept.
void present_window() {
    HWND hWnd = demo_window;
    RECT client{0, 0, 0, 0};
    GetClientRect(hWnd, &client);
    // Copies to the primary use screen coordinates, so the client area's corner is converted
    // first.
    POINT origin{0, 0};
    ClientToScreen(hWnd, &origin);
    // The full width is tried first, then the height if that is too tall. A client area of 1000 by
    // 600 would need a height of 750, so the page becomes 800 by 600 with black bars 100 wide at
    // the left and right.
    int w = client.right, h = client.right * 480 / 640;
    if (h > client.bottom) {
        h = client.bottom;
        w = client.bottom * 640 / 480;
    }
    RECT all{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    RECT page{origin.x + (client.right - w) / 2, origin.y + (client.bottom - h) / 2, 0, 0};
    page.right = page.left + w;
    page.bottom = page.top + h;
    DDBLTFX fx;
    // The zeroed struct also sets the fill colour to 0, which is black. The fill comes before the
    // page, so only the bars stay black.
    memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    primary->Blt(&all, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    primary->Blt(&page, back, nullptr, DDBLT_WAIT, nullptr);
    printf("page %ld %ld %d %d\n", (long)page.left, (long)page.top, w, h);
    // Output to a pipe or file is buffered, so without the flush a reader would not see the line
    // while the program runs.
    fflush(stdout);
}

// The bitmap at (100, 100) and white text on blue at (10, 10) on the black back buffer.
void draw_frame() {
    RECT r = {0, 0, 64, 48};
    back->BltFast(100, 100, picture, &r, DDBLTFAST_WAIT);
    HDC hdc;
    if (back->GetDC(&hdc) == DD_OK) {
        SetTextColor(hdc, 0x00FFFFFF);
        // Colours hold blue in the high byte, then green, then red, so 0x00FF0000 is blue.
        SetBkColor(hdc, 0x00FF0000);
        TextOutA(hdc, 10, 10, "Layer demo", 10);
        // The DC is given back before the flip or copy, because the surface is locked for drawing
        // while it is out.
        back->ReleaseDC(hdc);
    }
    if (!windowed) {
        primary->Flip(nullptr, DDFLIP_WAIT);
        return;
    }
    present_window();
}

LRESULT CALLBACK demo_proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        release_all();
        PostQuitMessage(0);
        return 0;
    }
    if (msg == WM_KEYDOWN) {
        printf("key %u\n", (unsigned)wParam);
        fflush(stdout);
        // DestroyWindow sends WM_DESTROY straight into this procedure, so the display is already
        // released when it returns.
        if (wParam == VK_ESCAPE) DestroyWindow(hWnd);
    }
    // Alt+Enter: everything released, the other mode set up, the frame drawn again.
    if (msg == WM_SYSKEYDOWN && wParam == VK_RETURN && (HIWORD(lParam) & KF_ALTDOWN)) {
        release_all();
        windowed = !windowed;
        bool ok;
        if (windowed) {
            frame_window(hWnd);
            ok = open_window_display(hWnd);
        } else {
            SetWindowLongA(hWnd, GWL_STYLE, (LONG)(WS_POPUP | WS_VISIBLE));
            SetWindowPos(hWnd, HWND_TOP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                         GetSystemMetrics(SM_CYSCREEN), SWP_FRAMECHANGED | SWP_SHOWWINDOW);
            ok = open_display(hWnd);
        }
        // The picture is not tried without a display. On failure, destroying the window releases
        // what was made and posts the quit message.
        if (!ok || !load_picture()) {
            printf("switch failed\n");
            fflush(stdout);
            DestroyWindow(hWnd);
            return 0;
        }
        draw_frame();
        printf("switched %s\n", windowed ? "window" : "full screen");
        fflush(stdout);
        return 0;
    }
    // The back surface still holds the last frame, so repainting only copies it again. BeginPaint
    // marks the area as painted; without it WM_PAINT would keep coming.
    if (msg == WM_PAINT && windowed && primary != nullptr) {
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        present_window();
        EndPaint(hWnd, &ps);
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

}  // namespace

// Returns 2, 3 or 4 when the class, the window or the display fails, so a script can tell them
// apart; otherwise the code from the quit message, which is 0 here.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = demo_proc;
    wc.hInstance = hInstance;
    wc.lpszClassName = "LayerDemo";
    if (RegisterClassA(&wc) == 0) return 2;
    HWND hWnd = CreateWindowExA(0, "LayerDemo", "Layer demo", WS_POPUP | WS_VISIBLE, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                nullptr, nullptr, hInstance, nullptr);
    if (hWnd == nullptr) {
        MessageBoxA(nullptr, "No window", "Layer demo", MB_OK);
        return 3;
    }
    demo_window = hWnd;
    ShowWindow(hWnd, nCmdShow);
    UpdateWindow(hWnd);
    if (!open_display(hWnd) || !load_picture()) {
        release_all();
        MessageBoxA(nullptr, "No display", "Layer demo", MB_OK);
        return 4;
    }
    draw_frame();
    printf("ready\n");
    fflush(stdout);
    MSG msg;
    for (;;) {
        // Polls without blocking and sleeps 5 ms when the queue is empty, so the idle loop does
        // not take a whole processor.
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if (msg.message == WM_QUIT) return (int)msg.wParam;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
