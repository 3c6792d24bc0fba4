// Starting and stopping SDL's video, its hints and the quiet start's settings.
#include "platform/desktop/video.h"
#include "platform/backend.h"
#include "platform/desktop/display_loss.h"
#include "platform/desktop/state.h"
#include "platform/desktop/x11_library.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

#define VIDEO_STATE(X) X(bool, video_up, , false)
VIDEO_STATE(STATE_DEFINE)

// A setting of the environment for SDL's video start only; the player's own
// back after it, so nothing the program runs later sees ours.
class StartSetting {
public:
    // Where the player has one, keep_players leaves it in force.
    StartSetting(const char *name, const char *value, bool keep_players) : name_(name)
    {
        const char *set = getenv(name);
        had_ = set != nullptr;
        if (had_)
            before_ = set;
        active_ = !(had_ && keep_players);
        if (active_)
            setenv(name, value, 1);
    }
    ~StartSetting()
    {
        if (!active_)
            return;
        if (had_)
            setenv(name_, before_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char *name_;
    bool had_ = false;
    bool active_ = false;
    std::string before_;
};

// X11 is SDL's first choice; another driver named (Wayland's reads the table itself,
// and says so when it is empty) is left as it is.
bool x11_likely()
{
    const char *named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return named == nullptr || named[0] == '\0' || strncmp(named, "x11", 3) == 0;
}

// SDL wakes its own wait by sending an event to the window over a second X
// connection of its own, and destroys the window over its main one. The server may
// take the destroy first (seen on a busy machine, Escape then exit): the send fails
// with BadWindow, and Xlib's default handler ends the program with code 1. Only that
// error passes; every other goes on to the handler before. Set before SDL's video
// start, because SDL keeps the handler it finds then and puts it back as it stops,
// before it closes that second connection, where the error is read.
// Xproto.h's X_SendEvent: that header's Xmd.h declares a BOOL of its own, which the
// layer has already.
constexpr unsigned char X_SEND_EVENT = 25;
// Kept for the process: the handler is set once a process.
#define VIDEO_KEPT(X) X(XErrorHandler, x_error_handler_before, , nullptr)
VIDEO_KEPT(STATE_DEFINE)

int pass_sends_to_gone_windows(Display *display, XErrorEvent *error)
{
    if (error->error_code == BadWindow && error->request_code == X_SEND_EVENT)
        return 0;
    return x_error_handler_before != nullptr ? x_error_handler_before(display, error) : 0;
}

// Once a process.
void set_x_error_handler()
{
    static bool set = false;
    if (set)
        return;
    decltype(&XSetErrorHandler) set_handler;
    if (!layer::x11_function(layer::x11_library(), "XSetErrorHandler", &set_handler))
        return;
    x_error_handler_before = set_handler(pass_sends_to_gone_windows);
    set = true;
}

bool init_video()
{
    // With no session bus named, libdbus would run dbus-launch from every folder of
    // the PATH in turn, and SDL only wants the bus to keep the screen saver off,
    // which the X server does too. A bus of no known kind: libdbus gives up at once,
    // and SDL does not ask again in this run.
    StartSetting no_bus_launch("DBUS_SESSION_BUS_ADDRESS", "disabled:", true);
    if (!x11_likely())
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    set_x_error_handler();
    // SDL's X11 start always opens an X input method, and Xlib's own reads the
    // locale's whole compose table (some 15 ms), which only text input uses; the
    // game takes none. Named, Xlib's own method does not look for the locale's
    // table first; then an empty table in its place.
    StartSetting own_input_method("XMODIFIERS", "@im=none", false);
    StartSetting no_compose_table("XCOMPOSEFILE", "/dev/null", false);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
}  // namespace

namespace backend {

bool start_display()
{
    if (video_up)
        return true;
    // Ctrl+C in a terminal must still end the program the ordinary way.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A closed window is WM_CLOSE already; SDL's quit event is then only the
    // display gone (or the system ending the program).
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // No GL: SDL's software renderer straight into the window's own framebuffer
    // shows the first frame several times sooner, in a fifth of the memory and on
    // one thread. The environment may still choose.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (!init_video())
        return false;
    // Key-down messages are all the game reads; no text input or input method.
    SDL_StopTextInput();
    video_up = true;
    desktop::note_video(true);
    // The game's clock starts with the display.
    monotonic_ns();
    return true;
}

void stop_display()
{
    close_window();
    close_font();
    layer::display_loss_reset();
    desktop::note_video(false);
    // SDL's goodbye to a broken X connection would wait for ever to hide its window,
    // then end the process on its second connection: the process's end closes them.
    const bool sdl_may_stop = !layer::x_connection_lost();
    if (video_up && sdl_may_stop)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (sdl_may_stop)
        SDL_Quit();
    desktop::reset_desktop_state();
}

int desktop_width()
{
    SDL_DisplayMode mode;
    return start_display() && SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 0;
}

int desktop_height()
{
    SDL_DisplayMode mode;
    return start_display() && SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : 0;
}

bool work_area(pixels::Rect *area)
{
    SDL_Rect usable{0, 0, 0, 0};
    if (!start_display() || SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return false;
    *area = pixels::Rect{usable.x, usable.y, usable.w, usable.h};
    return true;
}

}  // namespace backend

namespace desktop {

STATE_OF_FILE(video, VIDEO_STATE)
KEPT_OF_FILE(video, VIDEO_KEPT)

}  // namespace desktop
