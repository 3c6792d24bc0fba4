/* The real-window wait test's one Xlib call (x_close.c). */
#ifndef BLOKFALL_TESTS_REALWINDOW_X_CLOSE_H
#define BLOKFALL_TESTS_REALWINDOW_X_CLOSE_H

#include <SDL.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Sends WM_DELETE_WINDOW to SDL's window from a connection of its own; 0 if it
 * could not. */
int ask_close(const char *display, SDL_Window *window);

#ifdef __cplusplus
}
#endif

#endif
