// The one SDL window: made in the layer's shape, shown, hidden, reshaped, full screen.
#include "platform/desktop/sdl_window.h"
#include "platform/desktop/state.h"

#include "platform/backend.h"
#include "platform/desktop/display_loss.h"
#include "platform/desktop/icon.h"
#include "platform/desktop/present.h"
#include "platform/desktop/video.h"
#include "platform/desktop/window_manager.h"

#include <algorithm>

namespace {

// The states the manager gives a window, each with a border of its own (openbox
// drops a maximised window's sides) and the size and place it chose; the game's
// styles never ask for them.
constexpr Uint32 MANAGER_STATES = SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;

// full: asked for full screen last, so that leaving it is asked of SDL; bordered: what
// was last asked of SDL; placed_bordered: shown with a border once, so the window
// system has placed it so.
#define SDL_WINDOW_STATE(X)         \
    X(SDL_Window *, sdl, , nullptr) \
    X(bool, open, , false)          \
    X(Uint32, id, , 0)              \
    X(bool, full, , false)          \
    X(bool, bordered, , false)      \
    X(bool, placed_bordered, , false)
SDL_WINDOW_STATE(STATE_DEFINE)

// A window made to cover the desktop is there already: each change asked of SDL would
// wait for the window system's answer.
bool already_desktop(const SDL_DisplayMode &mode, layer::FullScreenAnswer answer)
{
    const Uint32 flags = SDL_GetWindowFlags(sdl);
    if (answer != layer::FullScreenAnswer::none)
        return (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = -1, y = -1, width = 0, height = 0;
    SDL_GetWindowPosition(sdl, &x, &y);
    SDL_GetWindowSize(sdl, &width, &height);
    return (flags & SDL_WINDOW_BORDERLESS) && !(flags & SDL_WINDOW_RESIZABLE) && x == 0 && y == 0 &&
           width == mode.w && height == mode.h;
}

// The whole desktop, borderless at (0, 0): without a window manager this is the
// only shape that covers the screen, and the full screen already, so nothing is
// asked of SDL that no one could answer. A manager's answer ends SDL's wait only
// by changing the window's shape: one row short, the window shows it at once.
void go_desktop()
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return;
    const layer::FullScreenAnswer answer = layer::full_screen_answer();
    if (already_desktop(mode, answer))
        return;
    SDL_SetWindowResizable(sdl, SDL_FALSE);
    SDL_SetWindowBordered(sdl, SDL_FALSE);
    bordered = false;
    SDL_SetWindowPosition(sdl, 0, 0);
    const bool short_row = answer == layer::FullScreenAnswer::shape_change;
    SDL_SetWindowSize(sdl, mode.w, short_row ? mode.h - 1 : mode.h);
    if (answer != layer::FullScreenAnswer::none)
        SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// A new SDL window in the shape, hidden. Where a manager answers full screen, a popup
// over the whole desktop asks it before it is first shown. SDL asks the manager again
// once the window is shown, and waits until its shape changes: made full screen
// already, it would wait in vain. One row short, the manager's answer ends the wait at once.
SDL_Window *create_shaped(const char *caption, const backend::Shape &shape)
{
    const bool full_at_once =
        shape.full_screen && layer::full_screen_answer() == layer::FullScreenAnswer::shape_change;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!shape.bordered)
        flags |= SDL_WINDOW_BORDERLESS;
    if (shape.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    const int short_row = full_at_once ? 1 : 0;
    SDL_Window *made = SDL_CreateWindow(caption,
                                        shape.client.x,
                                        shape.client.y,
                                        std::max(1, shape.client.w),
                                        std::max(1, shape.client.h - short_row),
                                        flags);
    if (made != nullptr && full_at_once)
        SDL_SetWindowFullscreen(made, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return made;
}

}  // namespace

namespace desktop {

bool window_open()
{
    return open;
}

SDL_Window *game_window()
{
    return sdl;
}

Uint32 game_window_id()
{
    return id;
}

void window_display_gone()
{
    sdl = nullptr;
    id = 0;
}

}  // namespace desktop

namespace backend {

bool open_window(const char *caption, const Shape &shape, bool icon)
{
    if (open || !start_display())
        return false;
    SDL_Window *made = create_shaped(caption, shape);
    if (made == nullptr)
        return false;
    // A window nobody can see is none: the game would play on unseen for ever.
    if (!desktop::window_can_show(made)) {
        SDL_DestroyWindow(made);
        return false;
    }
    layer::watch_connection_of(made);
    if (icon)
        desktop::set_program_icon(made);
    if (!layer::present_start(made)) {
        SDL_DestroyWindow(made);
        return false;
    }
    sdl = made;
    open = true;
    id = SDL_GetWindowID(made);
    full = false;
    bordered = shape.bordered;
    placed_bordered = false;
    if (layer::x_connection_lost())
        desktop::window_display_gone();
    return true;
}

void close_window()
{
    if (!open)
        return;
    layer::present_stop();
    if (sdl != nullptr)
        SDL_DestroyWindow(sdl);
    sdl = nullptr;
    open = false;
    id = 0;
    full = false;
    bordered = false;
    placed_bordered = false;
    layer::forget_full_screen_answer();
}

void show_window(bool visible)
{
    if (sdl == nullptr)
        return;
    if (!visible) {
        SDL_HideWindow(sdl);
        return;
    }
    // A compositor that places windows placed this one when it first showed it,
    // borderless (the full screen's popup, as large as the desktop: at the work
    // area's corner), and keeps that place: the border now hangs outside it, over
    // the panel. One frame first, so that the compositor takes its full screen
    // down; then shown afresh, the window is placed anew with its border.
    const bool anew = bordered && !placed_bordered &&
                      (SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN) &&
                      layer::system_places_windows();
    if (anew) {
        backend::present_black();
        SDL_HideWindow(sdl);
    }
    placed_bordered = placed_bordered || bordered;
    SDL_ShowWindow(sdl);
}

void reshape_window(const Shape &shape)
{
    if (sdl == nullptr)
        return;
    if (shape.full_screen) {
        full = true;
        go_desktop();
        return;
    }
    if (full)
        SDL_SetWindowFullscreen(sdl, 0);
    full = false;
    // The game's styles are never maximised: a shape it asks for is a normal window's,
    // though SDL, leaving full screen, has just asked to maximise a window that was.
    if (SDL_GetWindowFlags(sdl) & MANAGER_STATES)
        SDL_RestoreWindow(sdl);
    bordered = shape.bordered;
    SDL_SetWindowBordered(sdl, shape.bordered ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(sdl, shape.resizable ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(sdl, std::max(1, shape.client.w), std::max(1, shape.client.h));
    SDL_SetWindowPosition(sdl, shape.client.x, shape.client.y);
}

bool window_border(Border *border)
{
    int top = 0, left = 0, bottom = 0, right = 0;
    if (sdl == nullptr || full || (SDL_GetWindowFlags(sdl) & MANAGER_STATES) ||
        SDL_GetWindowBordersSize(sdl, &top, &left, &bottom, &right) != 0)
        return false;
    *border = Border{left, top, right, bottom};
    return true;
}

pixels::Rect window_area()
{
    pixels::Rect area{0, 0, 0, 0};
    if (sdl != nullptr) {
        SDL_GetWindowPosition(sdl, &area.x, &area.y);
        SDL_GetWindowSize(sdl, &area.w, &area.h);
    }
    return area;
}

bool borders_come()
{
    return layer::full_screen_answer() != layer::FullScreenAnswer::none;
}

}  // namespace backend

namespace desktop {

STATE_OF_FILE(sdl_window, SDL_WINDOW_STATE)

}  // namespace desktop
