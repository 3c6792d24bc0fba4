// Start-up, the window procedure and shutdown.
#ifndef BLOKFALL_APP_STARTUP_H
#define BLOKFALL_APP_STARTUP_H

#include "platform/win32.h"

// Window class, window, display, then init_game. 1 on success; 0 with ErrStr set.
int Init(HINSTANCE hInstance, int nCmdShow);
// Score file, seed, bitmaps, empty well, entry shapes, first frame. 1 or 0.
int init_game();
LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Releases the display objects, then shows a pending start-up message once.
void Cleanup();

// The caption of the window and of every message box the game shows.
extern const char szCaption[9];

#endif
