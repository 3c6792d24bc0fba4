// The game's two display modes: the full screen and a window. Alt+Enter
// switches between them (app/), BLOKFALL_WINDOWED=1 starts in the window.
#ifndef BLOKFALL_RENDER_DISPLAY_MODES_H
#define BLOKFALL_RENDER_DISPLAY_MODES_H

#include "platform/win32.h"
// windowed and display_window.
#include "render/state.h"

// 1 when BLOKFALL_WINDOWED=1 asks to start in the window.
int windowed_at_start();
// The mode the next set-up makes: 1 the window, 0 the full screen; the one
// writer of windowed. Releases the display of the mode before. app/ asks for
// it before the window is made and at each Alt+Enter.
void choose_display_mode(int window);
// The display of the current mode for hWnd: init_ddraw in the full screen,
// init_window_display in the window. 1, or 0 with ErrStr set.
int init_display(HWND hWnd);
// After start-up: the display of the current mode and the eight bitmaps. On
// failure everything made is released and nothing is reported (ErrStr stays
// null).
int set_up_display_again(HWND hWnd);
// The frame's last step: Flip in the full screen; in the window, the back
// surface stretched onto the client area with its 4:3 kept. Its result.
HRESULT present_frame();

#endif
