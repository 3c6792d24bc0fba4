// The layer on the real clock and a real X server, in the shipped layer (no
// seam): its start leaves the player's settings as they were; a wait with
// nothing coming runs its time to the reading asked for, and no less; a
// message from the server ends it when it comes; the next wait after either
// still runs its time.
#include "platform/desktop/sdl_window.h"
#include "platform/desktop/window_system.h"
#include "platform/layer/win32_extra.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// An X server of the test's own; Xvfb picks its display and says which.
pid_t xvfb_pid = -1;

std::string start_xvfb(const char *xvfb)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "";
    xvfb_pid = fork();
    if (xvfb_pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execl(xvfb,
              xvfb,
              "-displayfd",
              fd.c_str(),
              "-screen",
              "0",
              "640x480x24",
              "-nolisten",
              "tcp",
              static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    return number.empty() ? "" : ":" + number;
}

LRESULT CALLBACK quiet_proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

class RealWait : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const char *xvfb = getenv("BLOKFALL_XVFB");
        if (xvfb == nullptr || xvfb[0] == '\0')
            return;
        display_ = start_xvfb(xvfb);
        if (display_.empty())
            return;
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // The player's own, which the start sets aside for SDL's only.
        setenv("XCOMPOSEFILE", players_compose, 1);
        setenv("XMODIFIERS", players_modifiers, 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        WNDCLASSA wc;
        std::memset(&wc, 0, sizeof wc);
        wc.lpfnWndProc = quiet_proc;
        wc.lpszClassName = "Waiter";
        RegisterClassA(&wc);
        window_ = CreateWindowExA(0,
                                  "Waiter",
                                  "Waiter",
                                  WS_POPUP | WS_VISIBLE,
                                  0,
                                  0,
                                  640,
                                  480,
                                  nullptr,
                                  nullptr,
                                  nullptr,
                                  nullptr);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    static void TearDownTestSuite()
    {
        if (window_ != nullptr)
            DestroyWindow(window_);
        if (xvfb_pid > 0) {
            kill(xvfb_pid, SIGTERM);
            waitpid(xvfb_pid, nullptr, 0);
        }
    }
    void SetUp() override
    {
        if (window_ == nullptr)
            GTEST_SKIP() << "no Xvfb to run on (BLOKFALL_XVFB)";
    }

    // The window's close asked by another client of the server, as a window
    // manager asks it (the tests' X helper): an event on SDL's connection.
    static void close_from_the_server(unsigned long x_window)
    {
        const std::string id = std::to_string(x_window);
        const pid_t helper = fork();
        if (helper == 0) {
            execl(BLOKFALL_XHELPER,
                  BLOKFALL_XHELPER,
                  "close",
                  id.c_str(),
                  static_cast<char *>(nullptr));
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(helper, &status, 0), helper);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xhelper close " << id;
    }

    static void expect_a_wait_runs_its_time(DWORD ms)
    {
        const DWORD before = timeGetTime();
        EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE),
                  WAIT_TIMEOUT);
        EXPECT_GE(timeGetTime() - before, ms)
            << "a wait of " << ms << " ms ended before its reading";
    }

    static constexpr const char *players_compose = "/nowhere/Compose";
    static constexpr const char *players_modifiers = "@im=players";
    static std::string display_;
    static HWND window_;
};

std::string RealWait::display_;
HWND RealWait::window_ = nullptr;

TEST_F(RealWait, TheStartLeavesThePlayersSettingsAsTheyWere)
{
    ASSERT_NE(getenv("XCOMPOSEFILE"), nullptr);
    EXPECT_STREQ(getenv("XCOMPOSEFILE"), players_compose);
    ASSERT_NE(getenv("XMODIFIERS"), nullptr);
    EXPECT_STREQ(getenv("XMODIFIERS"), players_modifiers);
    EXPECT_EQ(getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    // And the window it made still waits as it should.
    expect_a_wait_runs_its_time(5);
}

TEST_F(RealWait, WithNothingComingAWaitRunsToTheReadingAskedFor)
{
    for (DWORD ms : {1u, 2u, 7u, 40u, 125u})
        expect_a_wait_runs_its_time(ms);
}

TEST_F(RealWait, AMessageFromTheServerEndsTheWaitAndTheNextWaitRunsItsTime)
{
    void *display = nullptr;
    unsigned long x_window = 0;
    ASSERT_TRUE(layer::x11_window_of(desktop::game_window(), &display, &x_window));
    std::thread closer([x_window] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        close_from_the_server(x_window);
    });
    // Far longer than the close takes to come: only the close can end it.
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(0, nullptr, 60000, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    closer.join();
    EXPECT_EQ(woke, WAIT_OBJECT_0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_CLOSE);
    expect_a_wait_runs_its_time(30);
}

}  // namespace
