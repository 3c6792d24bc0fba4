// A window, a display and a procedure that records what reaches it, for the layer tests.
#ifndef BLOKFALL_TESTS_PLATFORM_LAYER_FIXTURE_H
#define BLOKFALL_TESTS_PLATFORM_LAYER_FIXTURE_H

#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/journal.h"

#include <string>
#include <vector>

namespace fixture {

// "message wParam" of every message the recording procedure got, in order.
extern std::vector<std::string> received;
// What the procedure does besides recording; null: DefWindowProcA.
extern LRESULT (*also)(HWND, UINT, WPARAM, LPARAM);

LRESULT CALLBACK recording_proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// seam::reset, then a class and a visible popup window over the recording procedure.
HWND open_window();

struct Display {
    LPDIRECTDRAW7 dd = nullptr;
    LPDIRECTDRAWSURFACE7 primary = nullptr;
    LPDIRECTDRAWSURFACE7 back = nullptr;
    LPDIRECTDRAWCLIPPER clipper = nullptr;
};
// The game's display set-up for hWnd; every step must succeed.
Display open_display(HWND hWnd);
// The window's: the normal level, a clipper on hWnd, the primary without back
// buffer and a 640 x 480 off-screen back surface; every step must succeed.
Display open_window_display(HWND hWnd);
// Gives hWnd a border (WS_OVERLAPPEDWINDOW) and a client area of w x h at (x, y) on screen.
void border_window(HWND hWnd, int x, int y, int w, int h);

// Takes every message out and dispatches it, up to WM_QUIT or 100 messages.
std::vector<MSG> drain();
LPDIRECTDRAWSURFACE7 offscreen(LPDIRECTDRAW7 dd, DWORD w, DWORD h);

// Pixels of a surface, written and read directly.
void fill(LPDIRECTDRAWSURFACE7 s, RECT r, uint16_t rgb565);
// Every pixel its value(x, y).
void fill_each(LPDIRECTDRAWSURFACE7 s, uint16_t (*value)(int x, int y));
uint16_t pixel(LPDIRECTDRAWSURFACE7 s, int x, int y);
int width(LPDIRECTDRAWSURFACE7 s);
int height(LPDIRECTDRAWSURFACE7 s);

}  // namespace fixture

#endif
