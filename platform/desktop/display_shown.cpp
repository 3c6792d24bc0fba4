// Whether anything SDL shows reaches a player: kept apart from SDL's start, so that
// the present asks it in every build of the layer.
#include "platform/desktop/video.h"

#include "platform/desktop/window_system.h"

namespace {
bool video_up = false;
// What the driver's windows are, once one has been made.
enum class Shown { unknown, yes, no };
Shown windows_shown = Shown::unknown;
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
