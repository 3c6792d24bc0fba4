// The game's two display modes: the full screen and a window. Alt+Enter
// switches between them (app/), BLOKFALL_WINDOWED=1 starts in the window.
#ifndef BLOKFALL_RENDER_DISPLAY_MODES_H
#define BLOKFALL_RENDER_DISPLAY_MODES_H

#include "platform/win32.h"

// 0: the full screen (exclusive, 640 x 480 x 16, page flipping), the default.
// 1: a window (normal level, no mode change, one 640 x 480 back surface).
// Set by Init before the window is made, and by the switch.
extern int windowed;
// The window the display was last set up for; the window's present needs it.
extern HWND display_window;

// The display of the current mode for hWnd: init_ddraw in the full screen,
// init_window_display in the window. Called by Init. 1, or 0 with ErrStr set.
int init_display(HWND hWnd);
// Device at the normal cooperative level, the desktop's primary surface with a
// clipper on hWnd, one 640 x 480 off-screen back surface. 1, or 0 with ErrStr set.
int init_window_display(HWND hWnd);
// After start-up: the display of the current mode and the eight bitmaps. On
// failure everything made is released and nothing is reported (ErrStr stays
// null). Called by the switch of mode and by a frame step that finds no display.
int set_up_display_again(HWND hWnd);
// The frame's last step: Flip in the full screen; in the window, the back
// surface stretched onto the client area with its 4:3 kept. Its result.
HRESULT present_frame();

#endif
