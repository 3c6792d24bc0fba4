// Journal lines and entry fields of the calls the other tests do not spell out:
// each is one line as testing.h shows it, with the fields taken from the same values.
#include "tests/platform/layer_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One row of the table: the call to make on a fresh window, the full journal line it must leave,
// and the entry's x, y and what. A call with no position expects 0, 0, and one that names nothing
// expects an empty what.
struct Case {
    std::function<void(HWND)> call;
    const char *line;
    long x, y;
    const char *what;
};

TEST(Journal, LinesAndFieldsOfEachCall)
{
    const RECT part{5, 6, 50, 60};
    // The expected x and y come from the call's own arguments: the rectangle 5 6 50 60 gives 5, 6,
    // while a null rectangle gives 0, 0. Calls that fail are journaled too, with "failed" at the
    // end of the line.
    const Case cases[] = {
        {[](HWND h) { InvalidateRect(h, nullptr, 1); }, "InvalidateRect null 1", 0, 0, ""},
        {[&](HWND h) { InvalidateRect(h, &part, 0); }, "InvalidateRect 5 6 50 60 0", 5, 6, ""},
        {[](HWND h) { ShowWindow(h, SW_SHOWNORMAL); }, "ShowWindow 1", 0, 0, ""},
        {[](HWND h) { UpdateWindow(h); }, "UpdateWindow", 0, 0, ""},
        {[](HWND h) { EndPaint(h, nullptr); }, "EndPaint", 0, 0, ""},
        {[](HWND) { PostQuitMessage(3); }, "PostQuitMessage 3", 0, 0, ""},
        {[](HWND) { CreateCompatibleDC(nullptr); }, "CreateCompatibleDC", 0, 0, ""},
        {[](HWND) { DeleteObject(GetStockObject(BLACK_BRUSH)); },
         "DeleteObject brush",
         0,
         0,
         "brush"},
        {[](HWND) { DeleteObject(nullptr); }, "DeleteObject null failed", 0, 0, "null"},
        {[](HWND) { SetTextColor(nullptr, 0x00FF7F00); },
         "SetTextColor 0x00ff7f00",
         0,
         0,
         "0x00ff7f00"},
        {[](HWND) { LoadImageA(nullptr, "none.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE); },
         "LoadImageA none.bmp failed",
         0,
         0,
         "none.bmp"},
        {[](HWND h) {
             CreateWindowExA(0, "Tester", "", WS_POPUP, 7, 8, 10, 10, h, nullptr, nullptr, nullptr);
         },
         "CreateWindowExA Tester 7 8 10 10 failed",
         7,
         8,
         "Tester"},
        {[](HWND h) { SetWindowPos(h, HWND_TOP, 30, 40, 300, 200, SWP_SHOWWINDOW); },
         "SetWindowPos 0 30 40 300 200 0x40",
         30,
         40,
         ""},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty journal, because open_window resets the seam. Opening the
        // window may itself write lines, so the check reads the last entry, not the first.
        HWND h = fixture::open_window();
        c.call(h);
        ASSERT_FALSE(seam::journal().empty()) << c.line;
        const seam::JournalEntry &e = seam::journal().back();
        EXPECT_EQ(e.line, c.line);
        // The call name is the line up to its first space. For "UpdateWindow" find gives npos, and
        // substr then takes the whole line.
        EXPECT_EQ(e.call, std::string(c.line).substr(0, std::string(c.line).find(' ')));
        EXPECT_EQ(e.x, c.x) << c.line;
        EXPECT_EQ(e.y, c.y) << c.line;
        EXPECT_EQ(e.what, c.what) << c.line;
    }
}

// The line stops at a zero byte, as drawing does; the entry keeps all count bytes.
TEST(Journal, TextKeepsEveryByteInTheEntryAndStopsTheLineAtAZero)
{
    HWND h = fixture::open_window();
    fixture::Display d = fixture::open_display(h);
    HDC dc = nullptr;
    ASSERT_EQ(d.back->GetDC(&dc), DD_OK);
    TextOutA(dc, 3, 4, "A\0B", 3);
    const seam::JournalEntry &e = seam::journal().back();
    EXPECT_EQ(e.line, "TextOutA 3 4 3 A");
    // The length is given because a std::string built from the bare literal would end at the zero
    // byte and hold only "A".
    EXPECT_EQ(e.what, std::string("A\0B", 3));
    EXPECT_EQ(e.count, 3);
    EXPECT_EQ(e.x, 3);
    EXPECT_EQ(e.y, 4);
    // With a count of 0 the "W" must not be read. The checks below call back() again, since e was
    // bound to the earlier entry.
    TextOutA(dc, 0, 0, "W", 0);
    EXPECT_EQ(seam::journal().back().line, "TextOutA 0 0 0 ") << "the empty text after its space";
    EXPECT_EQ(seam::journal().back().what, "");
    d.back->ReleaseDC(dc);
}

}  // namespace
