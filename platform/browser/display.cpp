// The display and the window in the page: the canvas is the one window, and
// the desktop is the game's own 640 x 480. The page's style enlarges the
// canvas to the browser's window, so the game never scales the picture itself.
// The game's full screen is the browser's: the page asks for it when the game
// switches to it, and leaves it when the game switches back.
#include "platform/backend.h"
#include "platform/browser/browser.h"
#include "platform/browser/page.h"

#include <emscripten/emscripten.h>

namespace {
constexpr int DESKTOP_W = 640;
constexpr int DESKTOP_H = 480;
bool window_open;
pixels::Rect client_area;
// The game's own mode, whatever the browser has made of the request.
bool game_full_screen;

void follow_mode(bool full_screen)
{
    if (full_screen == game_full_screen)
        return;
    game_full_screen = full_screen;
    blokfall_full_screen(full_screen ? 1 : 0);
}
}  // namespace

// The browser refused the full screen, or left it on its own (its first Escape,
// F11): the game is switched back to its window as Alt+Enter would, so that
// its mode is what the player sees.
extern "C" EMSCRIPTEN_KEEPALIVE void blokfall_full_screen_ended()
{
    if (!window_open || !game_full_screen)
        return;
    game_full_screen = false;
    browser::push_alt_enter();
}

namespace backend {

bool start_display()
{
    return browser::start_events();
}

void stop_display()
{
    close_window();
    browser::stop_events();
}

int desktop_width()
{
    return DESKTOP_W;
}

int desktop_height()
{
    return DESKTOP_H;
}

bool work_area(pixels::Rect *area)
{
    *area = pixels::Rect{0, 0, DESKTOP_W, DESKTOP_H};
    return true;
}

// The page draws no border around the canvas.
bool borders_come()
{
    return false;
}

// The page's icon is its own file (web/index.html).
bool open_window(const char *caption, const Shape &shape, bool)
{
    blokfall_set_title(caption);
    window_open = browser::open_screen(shape.client.w, shape.client.h);
    client_area = shape.client;
    // The browser gives its full screen only on a key of the player's: a window
    // opened full screen is in the page until the next switch (the page starts
    // the game in its window, web/pre.js).
    game_full_screen = false;
    return window_open;
}

void close_window()
{
    if (!window_open)
        return;
    follow_mode(false);
    blokfall_show_canvas(0);
    browser::close_screen();
    window_open = false;
}

void show_window(bool visible)
{
    blokfall_show_canvas(visible ? 1 : 0);
}

void reshape_window(const Shape &shape)
{
    if (!window_open)
        return;
    follow_mode(shape.full_screen);
    if (browser::open_screen(shape.client.w, shape.client.h))
        client_area = shape.client;
}

// Nothing borders the canvas.
bool window_border(Border *border)
{
    *border = Border{0, 0, 0, 0};
    return window_open;
}

// The canvas stays where the layer put it: nothing else moves it.
pixels::Rect window_area()
{
    return client_area;
}

}  // namespace backend
