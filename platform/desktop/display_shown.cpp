// Whether anything SDL shows reaches a player: kept apart from SDL's start, so that
// the present asks it in every build of the layer.
#include "platform/desktop/video.h"

#include "platform/desktop/state.h"
#include "platform/desktop/window_system.h"

namespace {
enum class Shown { unknown, yes, no };
// windows_shown: what the driver's windows are, once one has been made.
#define DISPLAY_SHOWN_STATE(X) \
    X(bool, video_up, , false) \
    X(Shown, windows_shown, , Shown::unknown)
DISPLAY_SHOWN_STATE(STATE_DEFINE)
}  // namespace

namespace layer {

bool no_display()
{
    return !video_up || windows_shown == Shown::no;
}

}  // namespace layer

namespace desktop {

void note_video(bool up)
{
    video_up = up;
    windows_shown = Shown::unknown;
}

bool window_can_show(SDL_Window *w)
{
    const bool shown = layer::shown_by_window_system(w);
    windows_shown = shown ? Shown::yes : Shown::no;
    return shown;
}

}  // namespace desktop

namespace desktop {

STATE_OF_FILE(display_shown, DISPLAY_SHOWN_STATE)

}  // namespace desktop
