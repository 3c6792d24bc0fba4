// A small program of the layer, not the game: one window, a frame with a bitmap
// and a line of text, the keys it gets on standard output, Escape to quit.
// Its working directory holds demo.bmp. Run under Xvfb by layer_demo_test.sh.
#include "platform/win32.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

LPDIRECTDRAW7 dd;
LPDIRECTDRAWSURFACE7 primary, back, picture;

void release_all() {
    if (picture != nullptr) picture->Release();
    if (back != nullptr) back->Release();
    if (primary != nullptr) primary->Release();
    if (dd != nullptr) dd->Release();
    picture = back = primary = nullptr;
    dd = nullptr;
}

bool open_display(HWND hWnd) {
    if (DirectDrawCreateEx(nullptr, (LPVOID *)&dd, IID_IDirectDraw7, nullptr) != DD_OK)
        return false;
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
    DeleteObject(bit);
    return picture != nullptr;
}

// The bitmap at (100, 100) and white text on blue at (10, 10) on the black back buffer.
void draw_frame() {
    RECT r = {0, 0, 64, 48};
    back->BltFast(100, 100, picture, &r, DDBLTFAST_WAIT);
    HDC hdc;
    if (back->GetDC(&hdc) == DD_OK) {
        SetTextColor(hdc, 0x00FFFFFF);
        SetBkColor(hdc, 0x00FF0000);
        TextOutA(hdc, 10, 10, "Layer demo", 10);
        back->ReleaseDC(hdc);
    }
    primary->Flip(nullptr, DDFLIP_WAIT);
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
        if (wParam == VK_ESCAPE) DestroyWindow(hWnd);
    }
    // After Alt+Enter the window has a new shape and shows the frame again.
    if (msg == WM_SYSKEYDOWN) {
        const LRESULT result = DefWindowProcA(hWnd, msg, wParam, lParam);
        if (primary != nullptr) draw_frame();
        printf("syskey %u\n", (unsigned)wParam);
        fflush(stdout);
        return result;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

}  // namespace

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
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if (msg.message == WM_QUIT) return (int)msg.wParam;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
