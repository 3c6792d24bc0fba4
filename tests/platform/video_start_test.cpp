// SDL's video start in the shipped layer, as the player's program makes it: what
// it leaves behind in the process for everything that runs after it. No display is
// needed; whether SDL then starts or not, the start must leave these as they were.
#include "platform/backend.h"

#include "tests/platform/x_error_probe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Wayland's client would complain of a missing one; gone at the end.
struct RuntimeFolder {
    std::string path = std::string(getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "/tmp") +
                       "/blokfall-video-start-XXXXXX";
    bool made = mkdtemp(&path[0]) != nullptr;
    ~RuntimeFolder()
    {
        if (made)
            rmdir(path.c_str());
    }
};

// Only what the layer's start reads, so that no desktop around the test decides.
void no_desktop()
{
    static RuntimeFolder runtime;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    if (runtime.made)
        setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
}

// The handler before the start (here the test's, for a player Xlib's own, which ends
// the program) still hears every error but one: SDL's own wake-up sent to a window
// that is already gone.
TEST(VideoStart, XErrorsButSdlsOwnSendReachTheHandlerBefore)
{
    no_desktop();
    probe::install_recorder();
    backend::start_display();
    ASSERT_TRUE(probe::another_handler_set()) << "the start set no handler of its own";

    struct Case {
        const char *what;
        unsigned char code, request;
        bool passed_on;
    } cases[] = {
        {"a send to a window gone", probe::bad_window, probe::send_event, false},
        {"a map of a window gone", probe::bad_window, probe::map_window, true},
        {"a send that does not match", probe::bad_match, probe::send_event, true},
        {"an image put that does not match", probe::bad_match, probe::put_image, true},
        {"no memory for a window", probe::bad_alloc, probe::create_window, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        probe::heard().clear();
        probe::report(c.code, c.request);
        if (c.passed_on)
            EXPECT_EQ(probe::heard(), std::vector<int>{c.code * 256 + c.request});
        else
            EXPECT_TRUE(probe::heard().empty());
    }
    backend::stop_display();
}

// The start hides the locale's compose table from SDL for a moment; the player's own
// setting, or its absence, is what everything after the start sees.
TEST(VideoStart, LeavesThePlayersComposeTableSetting)
{
    no_desktop();
    const char *settings[] = {"/home/player/.XCompose", "", nullptr};
    for (const char *set : settings) {
        SCOPED_TRACE(set == nullptr ? "unset" : set);
        if (set != nullptr)
            setenv("XCOMPOSEFILE", set, 1);
        else
            unsetenv("XCOMPOSEFILE");
        backend::start_display();
        const char *after = getenv("XCOMPOSEFILE");
        if (set == nullptr)
            EXPECT_EQ(after, nullptr);
        else
            EXPECT_STREQ(after, set);
        backend::stop_display();
    }
}

}  // namespace
