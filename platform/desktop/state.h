// The desktop backend's state: each file lists its variables once, beside the types they
// hold (STATE_OF_FILE, platform/state_list.h), and the part's list is its files'. The
// display's stop closes what only code can close, then puts every value back. What a lost
// X connection or a handler set once a process leaves stays for the process, in lists of
// its own (KEPT_OF_FILE).
#ifndef BLOKFALL_PLATFORM_DESKTOP_STATE_H
#define BLOKFALL_PLATFORM_DESKTOP_STATE_H

#include "platform/state_list.h"

#include <vector>

// The files of platform/desktop/ built into the layer's objects, which the seam's
// backend uses too.
#define DESKTOP_SHARED_STATE_FILES(X) \
    X(display_shown)                  \
    X(glyphs)

// The files of the desktop's backend only.
#define DESKTOP_BACKEND_STATE_FILES(X) \
    X(clock)                           \
    X(display_loss)                    \
    X(events)                          \
    X(present)                         \
    X(renderer_present)                \
    X(sdl_window)                      \
    X(video)                           \
    X(window_manager)                  \
    X(x11_present)

#define DESKTOP_KEPT_FILES(X) \
    X(display_loss)           \
    X(event_wait)             \
    X(video)

namespace desktop {

#define DECLARE_DESKTOP_FILE_STATE(file) \
    void reset_##file##_state();         \
    void file##_state(std::vector<state_list::Entry> &into);
DESKTOP_SHARED_STATE_FILES(DECLARE_DESKTOP_FILE_STATE)
DESKTOP_BACKEND_STATE_FILES(DECLARE_DESKTOP_FILE_STATE)
#undef DECLARE_DESKTOP_FILE_STATE
#define DECLARE_DESKTOP_FILE_KEPT(file) void file##_kept(std::vector<state_list::Entry> &into);
DESKTOP_KEPT_FILES(DECLARE_DESKTOP_FILE_KEPT)
#undef DECLARE_DESKTOP_FILE_KEPT

// The shared files' variables back to their values at program start: at either
// backend's stop.
void reset_desktop_shared_state();
std::vector<state_list::Entry> desktop_shared_state();
// Every variable of the part back to its value at program start, the shared files'
// among them: at the desktop's stop.
void reset_desktop_state();
std::vector<state_list::Entry> desktop_state();
// What stays for the process.
std::vector<state_list::Entry> desktop_kept();

}  // namespace desktop

#endif
