// The window, its procedure and the message queue.
#include "platform/desktop/keys.h"
#include "tests/platform/layer_fixture.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

using fixture::received;

namespace {

// Message number and wParam in the form received is compared with: WM_KEYDOWN with VK_F4 gives
// "256 115".
std::string str(UINT msg, WPARAM wp)
{
    return std::to_string(msg) + " " + std::to_string(wp);
}

// Fetches and dispatches until nothing waits or WM_QUIT comes. The quit message is itself part of
// the result, and nothing is peeked after it.
std::vector<MSG> drain()
{
    std::vector<MSG> out;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        out.push_back(m);
        DispatchMessageA(&m);
        if (m.message == WM_QUIT)
            break;
    }
    return out;
}

// A window procedure is a plain function and cannot capture a test's variables, so the order is
// noted here. A test using it has to clear it first.
std::vector<std::string> order;
LRESULT destroy_posts_quit(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_DESTROY) {
        order.push_back("WM_DESTROY");
        PostQuitMessage(7);
        return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

TEST(Window, CreationSendsCreateBeforeReturningAndCoversTheScreen)
{
    HWND h = fixture::open_window();
    ASSERT_NE(h, nullptr);
    // No message has been fetched yet, so WM_CREATE must have been sent straight to the procedure
    // during creation.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], str(WM_CREATE, 0));
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
    EXPECT_EQ(lines_since(0)[0], "RegisterClassA Tester");
}

TEST(Window, RegistrationAndCreationFailures)
{
    seam::reset();
    WNDCLASSA wc;
    // Zeroing leaves the procedure null, which is what the first registration must be refused for.
    memset(&wc, 0, sizeof wc);
    wc.lpszClassName = "NoProc";
    EXPECT_EQ(RegisterClassA(&wc), 0) << "a class without a procedure";
    wc.lpfnWndProc = fixture::recording_proc;
    // The failure asked for hits only the next call. The registration after it succeeds, so the
    // failed one did not take the name; only then does a repeat count as a duplicate.
    seam::fail(seam::Call::RegisterClass);
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_NE(RegisterClassA(&wc), 0);
    EXPECT_EQ(RegisterClassA(&wc), 0) << "the same name twice";
    EXPECT_EQ(CreateWindowExA(
                  0, "Unknown", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    seam::fail(seam::Call::CreateWindow);
    EXPECT_EQ(CreateWindowExA(
                  0, "NoProc", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_NE(CreateWindowExA(
                  0, "NoProc", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(lines_since(0).back(), "CreateWindowExA NoProc 0 0 10 10");
    // The refused creation stands just before the successful one, with the same line and "failed"
    // added.
    EXPECT_EQ(lines_since(0)[lines_since(0).size() - 2], "CreateWindowExA NoProc 0 0 10 10 failed");
}

TEST(Window, DestroyWindowDeliversDestroyBeforeItReturns)
{
    HWND h = fixture::open_window();
    order.clear();
    fixture::also = destroy_posts_quit;
    // Queued before the window is destroyed, to show that destroying it does not empty the queue.
    seam::post_message(WM_KEYDOWN, VK_SPACE);
    EXPECT_TRUE(DestroyWindow(h));
    order.push_back("returned");
    EXPECT_EQ(order, (std::vector<std::string>{"WM_DESTROY", "returned"}));
    EXPECT_FALSE(DestroyWindow(h)) << "a window is destroyed once";
    // Cleared after WM_DESTROY has been delivered, so anything recorded from here on would have
    // reached a window that is gone.
    received.clear();
    std::vector<MSG> got = drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, (UINT)WM_KEYDOWN) << "still queued for the gone window";
    EXPECT_EQ(got[1].message, (UINT)WM_QUIT);
    // The exit code given to PostQuitMessage in destroy_posts_quit travels in wParam.
    EXPECT_EQ(got[1].wParam, 7u);
    EXPECT_TRUE(received.empty()) << "nothing reaches a destroyed window";
}

TEST(Queue, QuitComesOnlyOnceNothingElseWaits)
{
    HWND h = fixture::open_window();
    // Quit is asked for first, and the keys come later, yet it must be fetched last.
    PostQuitMessage(0);
    seam::post_message(WM_KEYDOWN, VK_LEFT);
    seam::press_key(VK_RIGHT);
    std::vector<MSG> got = drain();
    // One key down that was posted alone, a down and an up from the key press, and the quit
    // message.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].message, (UINT)WM_KEYDOWN);
    EXPECT_EQ(got[0].wParam, (WPARAM)VK_LEFT);
    EXPECT_EQ(got[0].hwnd, h);
    EXPECT_EQ(got[1].message, (UINT)WM_KEYDOWN);
    EXPECT_EQ(got[2].message, (UINT)WM_KEYUP);
    EXPECT_EQ(got[3].message, (UINT)WM_QUIT);
    EXPECT_EQ(got[3].hwnd, nullptr);
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) << "the quit message comes once";
}

TEST(Queue, IdleHookRunsOnlyOnAnEmptyQueueAndItsMessagesComeAtOnce)
{
    fixture::open_window();
    int hook_runs = 0;
    seam::on_idle([&] {
        hook_runs++;
        seam::advance_clock(100);
        // The first run only moves the clock, so the peek that caused it returns FALSE. The second
        // run presses a key, and that same peek must already return it.
        if (hook_runs == 2)
            seam::press_key(VK_ESCAPE);
    });
    seam::post_message(WM_KEYDOWN, VK_UP);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, (WPARAM)VK_UP);
    EXPECT_EQ(hook_runs, 0);
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) << "the first run posts nothing";
    // One run of the hook has added 100, so a peek on an empty queue runs it once and does not
    // loop until a message turns up.
    EXPECT_EQ(timeGetTime(), 100u);
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, (WPARAM)VK_ESCAPE);
    EXPECT_EQ(hook_runs, 2);
}

TEST(Queue, PeekWithoutRemoveLeavesTheMessage)
{
    fixture::open_window();
    seam::post_message(WM_KEYDOWN, VK_DOWN);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, 0));
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, (WPARAM)VK_DOWN);
    // The peek without PM_REMOVE and the one with it saw the same single message, so nothing is
    // left.
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST(Clock, VirtualClockIsWhatTimeGetTimeReads)
{
    // Above 2147483647, the largest signed 32-bit value, so the time has to stay unsigned all the
    // way.
    seam::reset(4000000000u);
    EXPECT_EQ(timeGetTime(), 4000000000u);
    seam::advance_clock(5);
    EXPECT_EQ(timeGetTime(), 4000000005u);
    // Setting the clock may also take it backwards, unlike advancing it.
    seam::set_clock(12);
    EXPECT_EQ(timeGetTime(), 12u);
}

TEST(DefaultProcedure, CloseDestroysAndAltF4Closes)
{
    HWND h = fixture::open_window();
    seam::request_close();
    drain();
    EXPECT_EQ(received,
              (std::vector<std::string>{str(WM_CREATE, 0), str(WM_CLOSE, 0), str(WM_DESTROY, 0)}));

    h = fixture::open_window();
    seam::press_key(VK_F4, true);
    drain();
    // Alt+F4 closes on the key down, so the window is already gone when the key up comes and no
    // WM_SYSKEYUP is recorded.
    EXPECT_EQ(
        received,
        (std::vector<std::string>{
            str(WM_CREATE, 0), str(WM_SYSKEYDOWN, VK_F4), str(WM_CLOSE, 0), str(WM_DESTROY, 0)}));
    EXPECT_EQ(DefWindowProcA(h, WM_CLOSE, 0, 0), 0) << "a gone window has no default course";
}

// Only F10 asks for the system menu (menu_keys_test.cpp has the rest of that).
TEST(DefaultProcedure, OtherKeysTakeNoCourse)
{
    HWND h = fixture::open_window();
    // F4 without Alt, Enter with Alt, and F10 alone. F10 comes as a system key even without Alt,
    // and its menu command follows the key up.
    seam::press_key(VK_F4);
    seam::press_key(VK_RETURN, true);
    seam::press_key(VK_F10);
    drain();
    EXPECT_EQ(received,
              (std::vector<std::string>{str(WM_CREATE, 0),
                                        str(WM_KEYDOWN, VK_F4),
                                        str(WM_KEYUP, VK_F4),
                                        str(WM_SYSKEYDOWN, VK_RETURN),
                                        str(WM_SYSKEYUP, VK_RETURN),
                                        str(WM_SYSKEYDOWN, VK_F10),
                                        str(WM_SYSKEYUP, VK_F10),
                                        str(WM_SYSCOMMAND, SC_KEYMENU)}));
    EXPECT_TRUE(ShowWindow(h, SW_SHOWNORMAL)) << "the window is still there";
}

TEST(Queue, SdlKeyEventsBecomeKeyMessages)
{
    HWND h = fixture::open_window();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    // SDL's code for the letter is the lower case 97, while Win32's virtual key is the upper case
    // 65, whether Shift is held or not.
    e.key.keysym.sym = SDLK_a;
    e.key.keysym.mod = KMOD_LSHIFT;
    seam::push_event(desktop::key_event(e.key));
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.hwnd, h);
    EXPECT_EQ(m.message, (UINT)WM_KEYDOWN);
    EXPECT_EQ(m.wParam, (WPARAM)'A');
}

TEST(MessageBox, RecordedAndWrittenToStandardError)
{
    seam::reset();
    testing::internal::CaptureStderr();
    // The box returns 1, the result for OK, at once, with nobody there to press the button.
    EXPECT_EQ(MessageBoxA(nullptr, "Error Loading Image", "Blokfall", MB_OK), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Blokfall: Error Loading Image\n");
    ASSERT_EQ(seam::message_boxes().size(), 1u);
    EXPECT_EQ(seam::message_boxes()[0].caption, "Blokfall");
    EXPECT_EQ(seam::message_boxes()[0].text, "Error Loading Image");
    // The call takes the text before the caption, but the journal, like standard error, puts the
    // caption first.
    EXPECT_EQ(lines_since(0).back(), "MessageBoxA Blokfall Error Loading Image");
}
