// The wait the main loop makes ends as it would on Windows: for a message of a
// kind its wake mask names that the thread has not seen yet, or with
// MWMO_INPUTAVAILABLE for any such message still queued; a message that comes
// during the wait ends it when it comes; anything else lets it run its time.
#include "platform/layer/win32_extra.h"
#include "platform/testing.h"
#include "tests/support/test_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// The wake mask's bits, as Windows numbers them.
const DWORD qs_key = 0x0001;
const DWORD qs_postmessage = 0x0008;
const DWORD qs_paint = 0x0020;
const DWORD pm_noremove = 0x0000;

const uint32_t start_ms = 1000;
const DWORD wait_ms = 100;

LRESULT CALLBACK quiet_proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

HWND open_window()
{
    seam::reset(start_ms);
    return open_test_window("Waiter", quiet_proc, WS_POPUP | WS_VISIBLE, 640, 480);
}

// The queue as the thread last left it, before the wait.
void key_queued(HWND)
{
    seam::press_key(VK_DOWN);
}
void key_seen(HWND)
{
    seam::press_key(VK_DOWN);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, pm_noremove);
}
void quit_posted(HWND)
{
    PostQuitMessage(0);
}
void paint_due(HWND window)
{
    InvalidateRect(window, nullptr, 0);
}
void at_30(std::function<void()> what)
{
    seam::at(start_ms + 30, std::move(what));
}

struct Case {
    const char *name;
    std::function<void(HWND)> before;
    DWORD mask;
    DWORD flags;
    DWORD result;
    uint32_t waited_ms;
};

const Case cases[] = {
    {"nothing comes", [](HWND) {}, QS_ALLINPUT, MWMO_INPUTAVAILABLE, WAIT_TIMEOUT, wait_ms},
    {"a key not yet seen", key_queued, QS_ALLINPUT, 0, WAIT_OBJECT_0, 0},
    {"a key seen, with MWMO_INPUTAVAILABLE",
     key_seen,
     QS_ALLINPUT,
     MWMO_INPUTAVAILABLE,
     WAIT_OBJECT_0,
     0},
    {"a key seen, without it", key_seen, QS_ALLINPUT, 0, WAIT_TIMEOUT, wait_ms},
    {"a key, the mask only for paint",
     key_queued,
     qs_paint,
     MWMO_INPUTAVAILABLE,
     WAIT_TIMEOUT,
     wait_ms},
    {"a key, the mask for keys", key_queued, qs_key, 0, WAIT_OBJECT_0, 0},
    {"the quit", quit_posted, qs_postmessage, 0, WAIT_OBJECT_0, 0},
    {"the quit, the mask for keys",
     quit_posted,
     qs_key,
     MWMO_INPUTAVAILABLE,
     WAIT_TIMEOUT,
     wait_ms},
    {"a paint due", paint_due, QS_ALLINPUT, MWMO_INPUTAVAILABLE, WAIT_OBJECT_0, 0},
    {"a key during the wait",
     [](HWND) { at_30([] { seam::press_key(VK_DOWN); }); },
     QS_ALLINPUT,
     0,
     WAIT_OBJECT_0,
     30},
    {"the window's close from SDL during the wait",
     [](HWND) { at_30(seam::request_close); },
     QS_ALLINPUT,
     MWMO_INPUTAVAILABLE,
     WAIT_OBJECT_0,
     30},
    {"an event that posts nothing",
     [](HWND) { at_30([] {}); },
     QS_ALLINPUT,
     MWMO_INPUTAVAILABLE,
     WAIT_TIMEOUT,
     wait_ms},
    {"a key during the wait, the mask only for paint",
     [](HWND) { at_30([] { seam::press_key(VK_DOWN); }); },
     qs_paint,
     MWMO_INPUTAVAILABLE,
     WAIT_TIMEOUT,
     wait_ms},
};

TEST(Wake, TheWaitEndsForWhatItsMaskAndFlagsName)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = open_window();
        seam::let_waits_pass(true);
        c.before(window);
        EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, wait_ms, c.mask, c.flags), c.result);
        EXPECT_EQ(timeGetTime() - start_ms, c.waited_ms);
        DestroyWindow(window);
    }
    seam::reset();
}

// What the wait did not end for is still queued, in order: a wait takes nothing.
TEST(Wake, AWaitThatRunsItsTimeLeavesTheQueueAsItWas)
{
    HWND window = open_window();
    seam::let_waits_pass(true);
    key_seen(window);
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, wait_ms, QS_ALLINPUT, 0), WAIT_TIMEOUT);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_KEYDOWN);
    EXPECT_EQ(msg.wParam, (WPARAM)VK_DOWN);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_KEYUP);
    DestroyWindow(window);
    seam::reset();
}

}  // namespace
