// The window's shape in each display mode, and the sequence of Alt+Enter's
// switch between them; render/ sets the modes up.
#ifndef BLOKFALL_APP_MODE_SWITCH_H
#define BLOKFALL_APP_MODE_SWITCH_H

#include "platform/win32.h"

// The window's style and outer rectangle for the current mode: borderless
// over the whole screen, or bordered and resizable with a client area of 640 x
// 480 times the largest whole number that fits the desktop's work area (the
// whole work area where 1x does not fit).
// Used by Init and by the switch.
void window_for_mode(DWORD *style, RECT *place);
// Alt+Enter: releases the display, reshapes the window, sets up the other
// mode, loads the bitmaps again and shows the game as it stands. If the other
// mode cannot be had, back to the one that worked; never ends the program.
void switch_display_mode(HWND hWnd);

#endif
