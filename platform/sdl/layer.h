// What the parts of the SDL layer share among themselves. Game code never sees it.
#ifndef BLOKFALL_PLATFORM_SDL_LAYER_H
#define BLOKFALL_PLATFORM_SDL_LAYER_H

#include "platform/win32.h"

#include "platform/sdl/trace.h"
#include "platform/sdl/win32_extra.h"

#include <SDL.h>

#include <cstdint>

namespace layer {

// The page of the one display mode, 640 x 480 x 16.
constexpr int PAGE_W = 640;
constexpr int PAGE_H = 480;

// ---- start and end (layer.cpp) -------------------------------------------------

// SDL's video, started on first need; false when SDL cannot start at all.
bool start_video();
// Gives back everything the layer holds: at the program's end and at a seam reset.
void stop();
// Nothing can be shown: SDL's video is not up, or its driver shows nothing (offscreen,
// dummy; the test seam's dummy driver too).
bool no_display();
// What timeGetTime reports.
uint32_t clock_ms();

// ---- the window (window.cpp) ----------------------------------------------------

struct Window {
    SDL_Window *sdl;
    WNDPROC proc;
    HWND handle;
    bool fullscreen;  // the exclusive level's: desktop-sized, the page scaled on it
    DWORD style;
    DWORD ex_style;
    RECT outer;    // screen coordinates, as the game last placed it; the client area lies within
    bool invalid;  // WM_PAINT is due
    bool erase;    // and the update rectangle is to be erased first
    RECT update;   // client coordinates
    bool asked_bordered;  // what the layer last asked of SDL
    bool asked_resizable;
};
// The window behind a handle, or null when it is gone.
Window *window_of(HWND hWnd);
// The window that exists, or null.
Window *current_window();
// Full screen for the display device, or back to the window's own shape when it is released.
void set_fullscreen(Window *w, bool on);
void window_reset();
// What answers a full-screen request (window_manager.cpp): on X11 without a window
// manager nothing; on X11 with one, the manager, by changing the window's shape; on
// other systems the system itself. Nothing that answers it borders a window either.
// Looked up once for each window's life, from before it is made until it is gone.
enum class FullScreenAnswer { none, shape_change, system };
FullScreenAnswer full_screen_answer();
void forget_full_screen_answer();
// For the seam's tests: the answer as if that were what runs, until the layer stops.
void force_full_screen_answer(FullScreenAnswer forced);
void unforce_full_screen_answer();

// ---- the program's icon (icon.cpp) -------------------------------------------------

// The window's icon, from the class: the program's own when LoadIconA gave it.
void set_window_icon(SDL_Window *sdl, HICON icon);
bool has_program_icon(SDL_Window *sdl);

// ---- the window's border and client area (window_border.cpp) --------------------

// How far the outer rectangle of a window of this style reaches beyond its client area:
// the window manager's border once it has bordered a window, the layer's own until then.
RECT border_of(DWORD style, bool menu);
// Takes up the border the window manager gave the window, if it differs from the one in use:
// the client area stays as it is, the window centred where it was.
void learn_border(Window *w);
// Forgets the border learnt, as at program start: the window it was learnt on is gone.
void forget_border();
// The client area in screen coordinates.
RECT client_on_screen(const Window *w);
// The SDL window takes the recorded shape: border, size, place (unless full screen).
void apply_shape(Window *w);
// A new SDL window in the recorded shape, hidden; asked to be full screen from the
// start where `full_screen` says so.
SDL_Window *create_shaped(Window *w, const char *caption, bool full_screen);
// A new outer rectangle; a new client size sends WM_SIZE and invalidates the client area.
void place(Window *w, RECT outer);
// Marks part of the client area (null: all) for WM_PAINT.
void invalidate(Window *w, const RECT *client_rect, bool erase);
// What the window system did to the window: moved, resized by the user, uncovered.
void window_event(const SDL_WindowEvent &e);
// The window that has WM_PAINT due, or null.
Window *paint_due();
// BeginPaint's work without the journal: what the default procedure does too.
void begin_paint(Window *w, PAINTSTRUCT *ps);

// ---- showing pages (present.cpp) ------------------------------------------------

// How a new window is shown: straight into its framebuffer where SDL gives one and the
// environment names no renderer; otherwise a renderer (any that works).
bool present_start(SDL_Window *w);
void present_stop();
// The page scaled to the window, 4:3 kept, black bars around; only what differs from
// the page last shown is drawn and sent.
void present_page(const SDL_Surface *page);
// The window black, all of it (UpdateWindow with nothing to paint).
void present_black();
// The client area of a bordered window, pixel for pixel: the n rectangles of it that
// changed (client coordinates), or all of it when rects is null.
void present_client(const SDL_Surface *client, const SDL_Rect *rects, int n);
// The next present sends the whole window, bars included (a restore, a new level).
void present_whole_next();
// The whole window again, now, from what was last shown (an expose).
void present_again();
// At each Flip and each Blt of the page onto the window: a line with the clock, only
// where the benchmark asks (flip_log.cpp).
void note_flip();

// ---- the message queue (queue.cpp) ----------------------------------------------

// Appends a message; false when the queue is full.
bool post(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void queue_reset();

// ---- display objects (ddraw.cpp) and GDI objects (gdi.cpp) ----------------------

void ddraw_reset();
int live_display_objects();
// The client area has a new size: the primary at the normal level follows, black.
void client_resized(int width, int height);
// Erases part of the client area (client coordinates) to black and shows it.
void erase_client(RECT r);
void gdi_reset();
int live_gdi_objects();
// Closes the font and forgets its glyphs (text.cpp).
void text_stop();
// The file of the font text is drawn in, or null while none is open.
const char *text_font_file();
// The file fontconfig matches for the font text asks for: what serves where no
// known file does.
bool text_match_font(char *path, size_t size);

// RGB565 pixel of a COLORREF (0x00BBGGRR).
inline uint16_t rgb565(COLORREF c) {
    const uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return (uint16_t)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

}  // namespace layer

#endif
