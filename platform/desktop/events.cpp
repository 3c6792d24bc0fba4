// SDL's events as the backend's: keys, the window's close and what the window system did
// to it, and the display's loss, which comes once.
#include "platform/backend.h"
#include "platform/desktop/display_loss.h"
#include "platform/desktop/keys.h"
#include "platform/desktop/sdl_window.h"
#include "platform/desktop/state.h"

#include <SDL.h>

namespace {

// The display's loss brought to the layer as an event, once; after the display's stop a
// display lost later is brought in again.
#define EVENTS_STATE(X) X(bool, loss_brought, , false)
EVENTS_STATE(STATE_DEFINE)

backend::Event of_kind(backend::EventKind kind, bool on = false)
{
    backend::Event out{};
    out.kind = kind;
    out.on = on;
    return out;
}

// What an event of the window system is to the game's window; false: nothing.
bool window_event(const SDL_WindowEvent &e, backend::Event *out)
{
    using backend::EventKind;
    // Whichever window the player closes, the game's closes.
    if (e.event == SDL_WINDOWEVENT_CLOSE) {
        *out = of_kind(EventKind::close);
        return true;
    }
    if (e.windowID != desktop::game_window_id())
        return false;
    switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        *out = of_kind(EventKind::exposed);
        break;
    case SDL_WINDOWEVENT_MOVED:
        *out = of_kind(EventKind::moved);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        *out = of_kind(EventKind::resized,
                       (SDL_GetWindowFlags(desktop::game_window()) & SDL_WINDOW_MAXIMIZED) != 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        *out = of_kind(EventKind::focus, e.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
    default:
        *out = of_kind(EventKind::changed);
        break;
    }
    return true;
}

bool translate(const SDL_Event &e, backend::Event *out)
{
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        *out = desktop::key_event(e.key);
        return true;
    }
    return e.type == SDL_WINDOWEVENT && window_event(e.window, out);
}

}  // namespace

namespace desktop {}  // namespace desktop

namespace backend {

bool next_event(Event *event)
{
    SDL_Event e;
    for (;;) {
        if (!loss_brought && layer::end_of_display()) {
            loss_brought = true;
            *event = of_kind(EventKind::display_lost);
            return true;
        }
        if (!SDL_PollEvent(&e))
            return false;
        if (e.type == SDL_QUIT)
            layer::note_quit_event();
        else if (desktop::window_open() && translate(e, event))
            return true;
    }
}

bool idle()
{
    return false;
}

}  // namespace backend

namespace desktop {

STATE_OF_FILE(events, EVENTS_STATE)

}  // namespace desktop
