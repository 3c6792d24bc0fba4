// The one window's record.
#include "platform/layer/the_window.h"

#include "platform/state_list.h"

namespace {

// Keeps one static window record and a flag for whether it exists; lookups return its address or
// null, so a pointer held across forget_window reads a zeroed record.
#define THE_WINDOW_STATE(X)            \
    X(layer::Window, the_window, , {}) \
    X(bool, window_exists, , false)
THE_WINDOW_STATE(STATE_DEFINE)

}  // namespace

namespace layer {

STATE_OF_FILE(the_window, THE_WINDOW_STATE)

Window *window_of(HWND hWnd)
{
    // Handles count up with each window made, so once handle 2 is current, a stale 1 finds
    // nothing.
    if (!window_exists || hWnd == nullptr || hWnd != the_window.handle)
        return nullptr;
    return &the_window;
}

Window *current_window()
{
    return window_exists ? &the_window : nullptr;
}

Window *keep_window(const Window &made)
{
    the_window = made;
    window_exists = true;
    return &the_window;
}

void forget_window()
{
    the_window = Window{};
    window_exists = false;
}

}  // namespace layer
