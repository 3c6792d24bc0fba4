// The bordered window: its style, place and client area, WM_SIZE and WM_PAINT.
#include "tests/platform/layer_fixture.h"

#include "platform/layer/window.h"
#include "tests/support/test_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using fixture::received;

namespace {

// One sent message as a single string, message number then wParam, in the form the entries of
// received are compared with: WM_SIZE with SIZE_RESTORED gives "5 0". The lParam is left out, so a
// size carried there has to be checked by other means.
std::string str(UINT msg, WPARAM wp)
{
    return std::to_string(msg) + " " + std::to_string(wp);
}

// The rectangle starts at -1 on all four sides, which no client area expected here has, so a call
// that wrote nothing cannot pass for an answer.
RECT client_rect(HWND h)
{
    RECT r{-1, -1, -1, -1};
    GetClientRect(h, &r);
    return r;
}

// A client area's own coordinates start at 0, 0, so that point mapped to the screen is where the
// client area's top left corner lies.
POINT client_origin(HWND h)
{
    POINT p{0, 0};
    ClientToScreen(h, &p);
    return p;
}

// Checks with EXPECT, not ASSERT, so one wrong edge does not hide the other three. Failures are
// reported from inside this helper, so the text in what has to tell which case and which rectangle
// was meant. Right and bottom lie just outside: 640 wide from 100 ends at 740.
void expect_rect(const RECT &r, LONG l, LONG t, LONG rt, LONG b, const std::string &what)
{
    EXPECT_EQ(r.left, l) << what;
    EXPECT_EQ(r.top, t) << what;
    EXPECT_EQ(r.right, rt) << what;
    EXPECT_EQ(r.bottom, b) << what;
}

// Each of the game's two styles: the outer rectangle from AdjustWindowRectEx gives back
// the client area asked for, and the backend's window is that client area, where the game put it.
TEST(WindowBorder, TheOuterRectangleOfEachStyleHoldsTheClientAreaAskedFor)
{
    // The border is 8 at the left, right and bottom and 31 at the top, so a client area of 640 by
    // 480 needs an outer rectangle of 656 by 519. A popup has no border and keeps 640 by 480.
    struct Case {
        DWORD style;
        RECT outer_of_640x480;
        bool bordered, resizable;
    } cases[] = {
        {WS_POPUP, {0, 0, 640, 480}, false, false},
        {WS_OVERLAPPEDWINDOW, {-8, -31, 648, 488}, true, true},
    };
    for (const Case &c : cases) {
        HWND h = fixture::open_window();
        const std::string what = "style " + std::to_string(c.style);
        // The call changes the rectangle in place. As the client area starts at 0, 0, the left and
        // top that come back are the border's thickness as negative numbers, ready to be added to
        // a position.
        RECT r{0, 0, 640, 480};
        ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, 0, 0));
        expect_rect(r,
                    c.outer_of_640x480.left,
                    c.outer_of_640x480.top,
                    c.outer_of_640x480.right,
                    c.outer_of_640x480.bottom,
                    what);
        // The style goes in before the move: SetWindowPos with SWP_FRAMECHANGED then works out the
        // client area with the new border.
        SetWindowLongA(h, GWL_STYLE, (LONG)(c.style | WS_VISIBLE));
        // The place and size given are the outer ones. For the bordered style that is 100 - 8 = 92
        // and 50 - 31 = 19, with 656 by 519, which puts the client area at 100, 50.
        ASSERT_TRUE(SetWindowPos(h,
                                 HWND_TOP,
                                 100 + r.left,
                                 50 + r.top,
                                 r.right - r.left,
                                 r.bottom - r.top,
                                 SWP_FRAMECHANGED));
        expect_rect(client_rect(h), 0, 0, 640, 480, what);
        EXPECT_EQ(client_origin(h).x, 100) << what;
        EXPECT_EQ(client_origin(h).y, 50) << what;
        // The backend's side is held in screen coordinates and covers the client area without the
        // border, so it ends at 100 + 640 = 740 and 50 + 480 = 530.
        const seam::WindowShape shape = seam::window_shape();
        expect_rect(shape.client, 100, 50, 740, 530, what + ": the backend's window");
        EXPECT_EQ(shape.bordered, c.bordered) << what;
        EXPECT_EQ(shape.resizable, c.resizable) << what;
        EXPECT_FALSE(shape.fullscreen) << what;
    }
    // The third argument says whether the window has a menu. Asking for one is refused, and the
    // rectangle must come out as it went in.
    RECT r{0, 0, 640, 480};
    EXPECT_FALSE(AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, 1, 0))
        << "the game's window has no menu";
    expect_rect(r, 0, 0, 640, 480, "a failed call changes nothing");
}

// Where no window manager runs, no border will come, and none is made room for: the
// outer rectangle is the client area, and a window as large as the desktop has all of
// it for its client area. Where a manager or the
// system borders windows, the layer's guess stands until the real border is known.
TEST(WindowBorder, ABorderIsMadeRoomForOnlyWhereOneWillCome)
{
    using Answer = seam::FullScreenAnswer;
    struct Case {
        // With a border expected, a window whose outer size is the whole 640 by 480 desktop loses
        // 16 columns and 39 rows to it: the client area is 624 by 441 and runs from 8, 31 to 632,
        // 472.
        Answer answer;
        RECT outer_of_640x480;
        RECT client_of_the_whole_desktop;  // on the screen
        bool bordered;
    } cases[] = {
        {Answer::none, {0, 0, 640, 480}, {0, 0, 640, 480}, false},
        {Answer::shape_change, {-8, -31, 648, 488}, {8, 31, 632, 472}, true},
        {Answer::system, {-8, -31, 648, 488}, {8, 31, 632, 472}, true},
    };
    for (const Case &c : cases) {
        const std::string what = "answer " + std::to_string((int)c.answer);
        // The reset stands before the work area and the answer are set, so each case starts afresh
        // and then keeps its own two settings. The window is made only after them, because its
        // border depends on the answer.
        seam::reset();
        seam::set_work_area(RECT{0, 0, 640, 480});
        seam::force_full_screen_answer(c.answer);
        RECT r{0, 0, 640, 480};
        ASSERT_TRUE(AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, 0, 0));
        expect_rect(r,
                    c.outer_of_640x480.left,
                    c.outer_of_640x480.top,
                    c.outer_of_640x480.right,
                    c.outer_of_640x480.bottom,
                    what);

        // A window as large as the desktop, as the game makes on one too small for a border.
        HWND h = open_test_window(
            "Bordered", fixture::recording_proc, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 640, 480);
        ASSERT_NE(h, nullptr) << what;
        const RECT &want = c.client_of_the_whole_desktop;
        // GetClientRect starts at 0, 0, while the table holds screen coordinates, so only the
        // width and height are compared here. The position is checked by the two lines on the
        // origin.
        expect_rect(client_rect(h),
                    0,
                    0,
                    want.right - want.left,
                    want.bottom - want.top,
                    what + ": the client area");
        EXPECT_EQ(client_origin(h).x, want.left) << what;
        EXPECT_EQ(client_origin(h).y, want.top) << what;
        // Kept until the end of the case: the return from full screen is compared with this shape,
        // not with the table.
        const seam::WindowShape shape = seam::window_shape();
        expect_rect(shape.client,
                    want.left,
                    want.top,
                    want.right,
                    want.bottom,
                    what + ": the backend's window");
        EXPECT_EQ(shape.bordered, c.bordered) << what;

        // Full screen and back: the window comes back to the same place and border.
        fixture::Display d = fixture::open_display(h);
        EXPECT_TRUE(seam::window_shape().fullscreen) << what;
        // Nothing but the three releases happens between the two full screen checks, so it is
        // giving up the display objects that must bring the window back, with no call to place it
        // again.
        d.back->Release();
        d.primary->Release();
        d.dd->Release();
        const seam::WindowShape back = seam::window_shape();
        EXPECT_FALSE(back.fullscreen) << what;
        expect_rect(back.client,
                    shape.client.left,
                    shape.client.top,
                    shape.client.right,
                    shape.client.bottom,
                    what + ": back from full screen");
        EXPECT_EQ(back.bordered, c.bordered) << what;
    }
    // The forced answer and the small work area must not reach the tests that run after this one.
    seam::reset();
}

// Full screen, then the window (release, border, normal level), then full screen again.
TEST(WindowBorder, FullScreenToABorderedWindowAndBack)
{
    HWND h = fixture::open_window();
    fixture::Display d = fixture::open_display(h);
    EXPECT_TRUE(seam::window_shape().fullscreen);
    // The back buffer and the primary go before the device they came from. With them gone the
    // window must have left full screen without any further call.
    d.back->Release();
    d.primary->Release();
    d.dd->Release();
    seam::WindowShape shape = seam::window_shape();
    EXPECT_FALSE(shape.fullscreen) << "the device gave the display back";
    expect_rect(shape.client, 0, 0, 1024, 768, "the popup as it was made");

    // From here received holds only what the change to a bordered window sends.
    received.clear();
    // SetWindowLongA returns the style it replaces. WS_POPUP is the top bit, so as a LONG the
    // value is negative; both sides are cast to DWORD to be compared as bits.
    EXPECT_EQ((DWORD)SetWindowLongA(h, GWL_STYLE, (LONG)(WS_OVERLAPPEDWINDOW | WS_VISIBLE)),
              (DWORD)(WS_POPUP | WS_VISIBLE))
        << "the style before";
    fixture::border_window(h, 192, 113, 640, 480);
    const std::string sized = str(WM_SIZE, SIZE_RESTORED);
    // An assertion, because back() on an empty vector is undefined.
    ASSERT_FALSE(received.empty());
    // No message has been fetched since the list was cleared, so WM_SIZE can only have come by a
    // direct call of the window procedure.
    EXPECT_EQ(received.back(), sized) << "sent before SetWindowPos returned";
    d = fixture::open_window_display(h);
    shape = seam::window_shape();
    EXPECT_FALSE(shape.fullscreen);
    EXPECT_TRUE(shape.bordered);
    EXPECT_TRUE(shape.visible);
    // The place given to border_window is that of the client area, not of the outer rectangle: 192
    // + 640 = 832 and 113 + 480 = 593.
    expect_rect(shape.client, 192, 113, 832, 593, "the bordered window");
    EXPECT_EQ(fixture::width(d.primary), 640) << "the primary is the client area";
    EXPECT_EQ(fixture::height(d.primary), 480);
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(h, &outer));
    // The border lies around that client area: 192 - 8 = 184, 113 - 31 = 82, 832 + 8 = 840 and 593
    // + 8 = 601.
    expect_rect(outer, 184, 82, 840, 601, "the outer rectangle");

    // The display in a window has a clipper besides the other three objects. It needs its own
    // release, or the count of live objects below does not come to 0.
    d.back->Release();
    d.primary->Release();
    d.clipper->Release();
    d.dd->Release();
    EXPECT_EQ(seam::live_display_objects(), 0);
    // The way back takes the same order, style first and then place and size, before the display
    // is opened full screen again.
    EXPECT_EQ((DWORD)SetWindowLongA(h, GWL_STYLE, (LONG)(WS_POPUP | WS_VISIBLE)),
              (DWORD)(WS_OVERLAPPEDWINDOW | WS_VISIBLE))
        << "the style before";
    ASSERT_TRUE(SetWindowPos(h, HWND_TOP, 0, 0, 1024, 768, SWP_FRAMECHANGED));
    d = fixture::open_display(h);
    shape = seam::window_shape();
    EXPECT_TRUE(shape.fullscreen);
    EXPECT_FALSE(shape.bordered);
    expect_rect(client_rect(h), 0, 0, 1024, 768, "full screen again");
}

TEST(WindowBorder, TheWorkAreaIsTheDesktopsUsableBounds)
{
    fixture::open_window();
    RECT r{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0));
    pixels::Rect usable{};
    ASSERT_TRUE(backend::work_area(&usable));
    // The backend gives a place with a width and height, Win32 two corners, so the far corner is
    // the sum of both.
    expect_rect(r, usable.x, usable.y, usable.x + usable.w, usable.y + usable.h, "work area");
    EXPECT_LE(r.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_FALSE(SystemParametersInfoA(0x0001, 0, &r, 0)) << "only the work area is known";
    // A null rectangle must be answered with FALSE, not written through.
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETWORKAREA, 0, nullptr, 0));
}

// The user resizes and moves the window: the client area, WM_SIZE and the primary follow.
TEST(WindowBorder, TheWindowSystemsResizeAndMoveAreFollowed)
{
    HWND h = fixture::open_window();
    fixture::border_window(h, 192, 113, 640, 480);
    fixture::Display d = fixture::open_window_display(h);
    // The bordering leaves messages of its own. They are taken out first, so that the exact count
    // below covers only the resize.
    fixture::drain();
    received.clear();
    // The rectangle is the new client area on the screen, 850 - 50 = 800 wide and 740 - 40 = 700
    // high, as if the user had dragged the window there.
    seam::window_system_places(RECT{50, 40, 850, 740});
    std::vector<MSG> got = fixture::drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, (UINT)WM_SIZE);
    // WM_SIZE packs the client width into the low word of lParam and the height into the high
    // word.
    EXPECT_EQ(LOWORD(got[0].lParam), 800);
    EXPECT_EQ(HIWORD(got[0].lParam), 700);
    EXPECT_EQ(got[1].message, (UINT)WM_PAINT) << "the new client area is to be painted";
    expect_rect(client_rect(h), 0, 0, 800, 700, "resized");
    EXPECT_EQ(client_origin(h).x, 50);
    EXPECT_EQ(client_origin(h).y, 40);
    RECT outer{};
    GetWindowRect(h, &outer);
    // The same border as before around the new place: 50 - 8 = 42, 40 - 31 = 9, 850 + 8 = 858 and
    // 740 + 8 = 748.
    expect_rect(outer, 42, 9, 858, 748, "the border around it");
    // The primary is the one opened before the resize. It must report the new size without being
    // made again.
    EXPECT_EQ(fixture::width(d.primary), 800);
    EXPECT_EQ(fixture::height(d.primary), 700);
}

// Every window call: its journal line; and, for those whose result the game tests, its
// failure on demand, which changes nothing.
TEST(WindowBorder, EachCallIsJournalledAndTheTestedOnesFailOnDemand)
{
    // A case with a kind is first made to fail and then run again normally. One without a kind
    // runs only normally, and its failed_line stays null and is not read.
    struct Case {
        std::optional<seam::Call> kind;
        std::function<BOOL(HWND)> call;
        const char *line;
        const char *failed_line;
    } cases[] = {
        {std::nullopt,
         [](HWND h) {
             // The result is the style before, which is not 0 for a window that has one, so it
             // serves as success.
             return (BOOL)(SetWindowLongA(h, GWL_STYLE, (LONG)(WS_POPUP | WS_VISIBLE)) != 0);
         },
         "SetWindowLongA -16 0x90000000",
         nullptr},
        {std::nullopt,
         [](HWND h) { return SetWindowPos(h, HWND_TOP, 0, 0, 300, 200, SWP_NOZORDER); },
         "SetWindowPos 0 0 0 300 200 0x4",
         nullptr},
        {std::nullopt,
         [](HWND) {
             // The journal line shows the rectangle after the call, -8 -31 648 488, not the 0 0
             // 640 480 that went in.
             RECT r{0, 0, 640, 480};
             return AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, 0, 0);
         },
         "AdjustWindowRectEx 0xcf0000 0 0x0 -8 -31 648 488",
         nullptr},
        {seam::Call::GetClientRect,
         [](HWND h) {
             RECT r;
             return GetClientRect(h, &r);
         },
         "GetClientRect 0 0 640 480",
         "GetClientRect 0 0 0 0 failed"},
        {std::nullopt,
         [](HWND h) {
             // The client area starts at 192, 113, so the client point 1, 2 becomes 193, 115 on
             // the screen, and that result is what the line ends with.
             POINT p{1, 2};
             return ClientToScreen(h, &p);
         },
         "ClientToScreen 1 2 193 115",
         nullptr},
        {seam::Call::SystemParametersInfo,
         [](HWND) {
             RECT r;
             return SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
         },
         "SystemParametersInfoA 0x30 0 0 0 0 1024 768",
         "SystemParametersInfoA 0x30 0 0 0 0 0 0 failed"},
        {std::nullopt,
         [](HWND h) {
             // Nothing has been fetched since the window got its border, so the whole new client
             // area still waits to be painted and the line shows 0 0 640 480.
             PAINTSTRUCT ps;
             return (BOOL)(BeginPaint(h, &ps) != nullptr);
         },
         "BeginPaint 0 0 640 480",
         nullptr},
    };
    for (const Case &c : cases) {
        // A new window at the same place for each case, since the numbers in the lines depend on
        // it and some of the calls change the style or the size.
        HWND h = fixture::open_window();
        fixture::border_window(h, 192, 113, 640, 480);
        if (c.kind) {
            // The outer rectangle and the backend's shape are both taken before the failure is
            // asked for, so that either side moving alone would be noticed.
            const RECT outer_before = [&] {
                RECT r;
                GetWindowRect(h, &r);
                return r;
            }();
            const seam::WindowShape shape_before = seam::window_shape();
            seam::fail(*c.kind);
            EXPECT_FALSE(c.call(h)) << c.line;
            // Read straight after the call, because only the last line of the journal is compared.
            EXPECT_EQ(lines_since(0).back(), c.failed_line);
            RECT outer_after;
            GetWindowRect(h, &outer_after);
            expect_rect(outer_after,
                        outer_before.left,
                        outer_before.top,
                        outer_before.right,
                        outer_before.bottom,
                        std::string("a failed call moves nothing: ") + c.line);
            const seam::WindowShape shape_after = seam::window_shape();
            EXPECT_EQ(shape_after.bordered, shape_before.bordered) << c.line;
            expect_rect(shape_after.client,
                        shape_before.client.left,
                        shape_before.client.top,
                        shape_before.client.right,
                        shape_before.client.bottom,
                        std::string("nor the backend's window: ") + c.line);
        }
        // The same call with nothing changed in between. A failure asked for holds for one call
        // only, so this one must succeed and write the normal line.
        EXPECT_TRUE(c.call(h)) << c.line;
        EXPECT_EQ(lines_since(0).back(), c.line);
    }
}

// Swallows WM_PAINT without BeginPaint and without the default procedure, the two things that
// validate, so the window stays in need of painting. Other messages take their default course.
LRESULT paints_without_validating(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT)
        return 0;
    return DefWindowProcA(h, msg, wp, lp);
}

TEST(Paint, WmPaintComesWhenNothingElseWaitsAndUntilValidated)
{
    HWND h = fixture::open_window();
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) << "nothing to paint at creation";
    fixture::also = paints_without_validating;
    // The window is made invalid before the key and the quit message are queued, yet both must
    // come out ahead of WM_PAINT: it is not held in posting order but made when nothing else
    // waits.
    ASSERT_TRUE(InvalidateRect(h, nullptr, 0));
    seam::post_message(WM_KEYDOWN, VK_LEFT);
    PostQuitMessage(3);
    std::vector<MSG> got = fixture::drain();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0].message, (UINT)WM_KEYDOWN);
    EXPECT_EQ(got[1].message, (UINT)WM_QUIT);
    // PM_REMOVE and dispatching do not use up a WM_PAINT. As long as the procedure leaves the
    // window invalid, the next peek makes another.
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, (UINT)WM_PAINT) << "again, while the window is not validated";
        EXPECT_EQ(m.hwnd, h);
        DispatchMessageA(&m);
    }
    PAINTSTRUCT ps;
    // Called here outside any WM_PAINT handler: it is the call itself that validates, not the
    // message being handled.
    ASSERT_NE(BeginPaint(h, &ps), nullptr);
    EndPaint(h, &ps);
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) << "validated by BeginPaint";

    // With the extra procedure gone, WM_PAINT reaches the default one, which validates, so a
    // single message is all that comes.
    fixture::also = nullptr;
    InvalidateRect(h, nullptr, 0);
    got = fixture::drain();
    ASSERT_EQ(got.size(), 1u) << "the default procedure validates";
    EXPECT_EQ(got[0].message, (UINT)WM_PAINT);

    received.clear();
    InvalidateRect(h, nullptr, 0);
    // UpdateWindow calls the procedure directly and skips the queue. The window is valid
    // afterwards, so the peek that follows finds nothing.
    UpdateWindow(h);
    EXPECT_EQ(received, std::vector<std::string>{str(WM_PAINT, 0)}) << "sent by UpdateWindow";
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST(Paint, BeginPaintGivesTheUpdateRectangleAndValidatesIt)
{
    HWND h = fixture::open_window();
    fixture::border_window(h, 192, 113, 640, 480);
    // Takes the paint due for the new size out first. Were it still waiting, the update rectangle
    // would be the whole client area and not the two small ones.
    fixture::drain();
    RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
    InvalidateRect(h, &a, 0);
    InvalidateRect(h, &b, 0);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, 0));
    PAINTSTRUCT ps;
    ASSERT_NE(BeginPaint(h, &ps), nullptr);
    // The smallest rectangle around both: left 10 and bottom 20 come from a, top 5 and right 40
    // from b. It also takes in corners that neither of them covers.
    expect_rect(ps.rcPaint, 10, 5, 40, 20, "both rectangles");
    EXPECT_TRUE(EndPaint(h, &ps));
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, 0));
    EXPECT_EQ(lines_since(0).back(), "EndPaint");
}

// Erasing, as the black class brush would: only where asked and only the update rectangle.
TEST(Paint, ErasingMakesTheUpdateRectangleBlack)
{
    HWND h = fixture::open_window();
    fixture::border_window(h, 192, 113, 640, 480);
    fixture::Display d = fixture::open_window_display(h);
    fixture::drain();
    // Any value but 0 would do, as black is 0 and the pixels left alone must differ from it.
    fixture::fill(d.primary, RECT{0, 0, 640, 480}, 0xF800);
    // The last argument is 0, so the painting that follows must leave the pixels as they are.
    // Below it is 1 and asks for erasing.
    InvalidateRect(h, nullptr, 0);
    fixture::drain();
    EXPECT_EQ(seam::client_area().at(5, 5), 0xF800) << "no erasing asked";
    RECT part{0, 0, 100, 50};
    InvalidateRect(h, &part, 1);
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    const seam::ClientArea area = seam::client_area();
    // The part ends at 100, 50, and those edges are outside it: 99, 49 is the last pixel made
    // black, while one step to the right or down keeps the fill.
    EXPECT_EQ(area.at(0, 0), 0);
    EXPECT_EQ(area.at(99, 49), 0);
    EXPECT_EQ(area.at(100, 49), 0xF800);
    EXPECT_EQ(area.at(99, 50), 0xF800);
}

// The game decides what Alt+Enter does: it gets the key with the Alt bit, and the
// default procedure leaves the display as it is.
TEST(Keys, AltEnterReachesTheGameAndChangesNothingByItself)
{
    for (bool bordered : {false, true}) {
        HWND h = fixture::open_window();
        if (bordered)
            fixture::border_window(h, 192, 113, 640, 480);
        if (bordered)
            fixture::open_window_display(h);
        else
            fixture::open_display(h);
        // Leaves only the key's own messages for the loop below, whose count is checked exactly.
        fixture::drain();
        const seam::WindowShape before = seam::window_shape();
        std::vector<MSG> keys;
        seam::press_key(VK_RETURN, true);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            keys.push_back(m);
            // Each message is dispatched too, so the default procedure really gets Alt+Enter and
            // has its chance to change the display.
            DispatchMessageA(&m);
        }
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].message, (UINT)WM_SYSKEYDOWN);
        EXPECT_EQ(keys[0].wParam, (WPARAM)VK_RETURN);
        // KF_ALTDOWN is meant for the high word of lParam, hence HIWORD before the test.
        EXPECT_TRUE(HIWORD(keys[0].lParam) & KF_ALTDOWN);
        const seam::WindowShape after = seam::window_shape();
        EXPECT_EQ(after.fullscreen, before.fullscreen) << bordered;
        EXPECT_EQ(after.bordered, before.bordered) << bordered;
        expect_rect(after.client,
                    before.client.left,
                    before.client.top,
                    before.client.right,
                    before.client.bottom,
                    bordered ? "bordered" : "full screen");
    }
}

}  // namespace

// What the window system does to the bordered window, as the backend brings it in: each
// event makes its message or none, and the queue goes on after it.
TEST(WindowBorder, EachEventOfTheWindowSystemMakesItsMessage)
{
    using backend::EventKind;
    // The messages are those the window procedure must receive, in order, and destroyed tells
    // whether the window is gone afterwards.
    struct Case {
        const char *what;
        std::function<void()> event;
        std::vector<std::string> messages;
        bool destroyed;
    } cases[] = {
        {"uncovered",
         [] {
             seam::push_event(backend::Event{EventKind::exposed, 0, false, false, false});
         },
         {str(WM_PAINT, 0)},
         false},
        {"focus gained",
         [] {
             seam::push_event(backend::Event{EventKind::focus, 0, true, false, false});
         },
         {},
         false},
        {"focus lost",
         [] {
             seam::push_event(backend::Event{EventKind::focus, 0, false, false, false});
         },
         {},
         false},
        {"shown again",
         [] {
             seam::push_event(backend::Event{EventKind::changed, 0, false, false, false});
         },
         {},
         false},
        {"a resize the layer made itself",
         [] {
             // No new size has been set by the window system here, so the event alone must cause
             // neither WM_SIZE nor a repaint.
             seam::push_event(backend::Event{EventKind::resized, 0, false, false, false});
         },
         {},
         false},
        {"maximised",
         [] {
             seam::window_system_places(RECT{0, 31, 1024, 768}, true);
         },
         {str(WM_SIZE, SIZE_MAXIMIZED), str(WM_PAINT, 0)},
         false},
        {"closed", [] { seam::request_close(); }, {str(WM_CLOSE, 0), str(WM_DESTROY, 0)}, true},
        {"the display lost, twice",
         [] {
             // The first loss closes and destroys the window. The second finds none, so the two
             // messages must still come only once.
             seam::lose_display();
             seam::lose_display();
         },
         {str(WM_CLOSE, 0), str(WM_DESTROY, 0)},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HWND h = fixture::open_window();
        fixture::border_window(h, 192, 113, 640, 480);
        fixture::drain();
        received.clear();
        c.event();
        fixture::drain();
        EXPECT_EQ(received, c.messages);
        // ShowWindow serves as a probe: it gives a nonzero result for the window while it exists
        // and 0 once it is destroyed.
        EXPECT_EQ(ShowWindow(h, SW_SHOWNORMAL) != 0, !c.destroyed) << "the window is there or not";
        // Also pressed in the cases that destroyed the window: the key message must still be
        // fetched from the queue.
        ASSERT_TRUE(seam::press_key(VK_SPACE));
        MSG m{};
        ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, (UINT)WM_KEYDOWN) << "the queue goes on";
        EXPECT_EQ(m.wParam, (WPARAM)VK_SPACE);
    }
    // The last case leaves a lost display and no window behind, which later tests must not start
    // from.
    seam::reset();
}
