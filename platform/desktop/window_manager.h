// Whether a window manager runs, and so what answers a full-screen request (window_manager.cpp).
#ifndef BLOKFALL_PLATFORM_DESKTOP_WINDOW_MANAGER_H
#define BLOKFALL_PLATFORM_DESKTOP_WINDOW_MANAGER_H

namespace layer {

// On X11 without a window manager nothing; on X11 with one, the manager, by changing the
// window's shape; on other systems the system itself. Nothing that answers it borders a
// window either. Looked up once for each window's life, from before it is made until it
// is gone.
enum class FullScreenAnswer { none, shape_change, system };
FullScreenAnswer full_screen_answer();
void forget_full_screen_answer();
// Where the compositor places every window itself and a client cannot (Wayland): it
// places a window when it is first shown.
bool system_places_windows();

}  // namespace layer

#endif
