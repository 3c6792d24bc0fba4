// Blt: stretching the page into the client area with bars, colour fills, rectangles.
#include "tests/platform/layer_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Draws with Blt and reads the result back through the seam, as the client area, the visible page
// and the journal. The windowed tests place the client area away from the screen's corner, because
// the primary takes screen coordinates while the seam answers in client ones, and the difference
// has to come out right. A page whose neighbouring pixels differ lets each drawn pixel be traced
// to its source. The rest covers refused rectangles and flags, a clipper on an offscreen surface,
// and the page seen in a window against the one seen in full screen.
constexpr uint16_t RED = 0xF800, BLUE = 0x001F;

// Every pixel of the page its own, never black.
uint16_t page_value(int x, int y)
{
    // The top bit keeps the value from being 0, the black of the bars. One step right adds 3 and
    // one step down 641, so a pixel can be told from those around it: 1, 2 gives 3 + 1282 = 1285,
    // or 0x8505 with the top bit.
    return (uint16_t)(0x8000 | ((x * 3 + y * 641) & 0x7FFF));
}

void paint_page(LPDIRECTDRAWSURFACE7 s)
{
    fixture::fill_each(s, page_value);
}

// The page stretched onto client areas of several shapes, 4:3 kept as the game asks:
// every source column and row shows, each in its place, and the bars stay black.
TEST(Blt, ThePageFillsItsRectangleInTheClientAreaWithBlackBarsAround)
{
    // The rectangles are the largest 4:3 ones that fit, centred. At 1000 by 600 the height allows
    // 800 columns, leaving 100 on each side. At 700 by 700 the width allows 525 rows; of the 175
    // left over, 87 go above and 88 below.
    struct Case {
        const char *name;
        int client_w, client_h;
        RECT dest;  // client coordinates
    } cases[] = {
        {"1x", 640, 480, {0, 0, 640, 480}},
        {"2x", 1280, 960, {0, 0, 1280, 960}},
        {"bars left and right", 1000, 600, {100, 0, 900, 600}},
        {"bars above and below", 700, 700, {0, 87, 700, 612}},
    };
    for (const Case &c : cases) {
        HWND h = fixture::open_window();
        fixture::border_window(h, 20, 40, c.client_w, c.client_h);
        fixture::Display d = fixture::open_window_display(h);
        paint_page(d.back);
        // The client area starts at 20, 40 on the screen, so the client rectangle moves by that
        // much for the primary.
        RECT on_screen{c.dest.left + 20, c.dest.top + 40, c.dest.right + 20, c.dest.bottom + 40};
        RECT src{0, 0, 640, 480};
        ASSERT_EQ(d.primary->Blt(&on_screen, d.back, &src, DDBLT_WAIT, nullptr), DD_OK) << c.name;
        const seam::ClientArea area = seam::client_area();
        // Checked before the loops, which read up to client_w and client_h.
        ASSERT_EQ(area.width, c.client_w) << c.name;
        ASSERT_EQ(area.height, c.client_h) << c.name;
        const long dw = c.dest.right - c.dest.left, dh = c.dest.bottom - c.dest.top;
        int misplaced = 0, bar_not_black = 0;
        std::set<int> columns, rows;
        for (int y = 0; y < c.client_h; y++)
            for (int x = 0; x < c.client_w; x++) {
                const uint16_t v = area.at(x, y);
                if (x < c.dest.left || x >= c.dest.right || y < c.dest.top || y >= c.dest.bottom) {
                    bar_not_black += v != 0;
                    continue;
                }
                // Within a pixel of where the proportion puts it.
                const long sx = (x - c.dest.left) * 640 / dw, sy = (y - c.dest.top) * 480 / dh;
                // Any of the nine source pixels around the expected one will do, clamped to the
                // page's edges, which leaves room for how the scaler rounds. At 800 wide, client x
                // 500 gives (500 - 100) * 640 / 800 = column 320, so 319 to 321 pass.
                bool near = false;
                for (long ny = std::max(0L, sy - 1); ny <= std::min(479L, sy + 1) && !near; ny++)
                    for (long nx = std::max(0L, sx - 1); nx <= std::min(639L, sx + 1) && !near;
                         nx++)
                        if (v == page_value((int)nx, (int)ny)) {
                            near = true;
                            // One line each way is enough to gather what shows: columns along the
                            // middle row, rows along the middle column.
                            if (y == c.dest.top + dh / 2)
                                columns.insert((int)nx);
                            if (x == c.dest.left + dw / 2)
                                rows.insert((int)ny);
                        }
                misplaced += !near;
            }
        EXPECT_EQ(misplaced, 0) << c.name;
        EXPECT_EQ(bar_not_black, 0) << c.name;
        // The sets drop repeats, so 640 means that no source column was skipped. None of the cases
        // shrinks the page, so each column has room.
        EXPECT_EQ(columns.size(), 640u) << c.name << ": every column shows";
        EXPECT_EQ(rows.size(), 480u) << c.name << ": every row shows";
        if (dw == 1280) {
            // Client pixel 3, 5 halves to 1, 2, with no tolerance this time.
            EXPECT_EQ(area.at(3, 5), page_value(1, 2)) << "2x is exact";
        }
    }
}

TEST(Blt, PartOfTheClientAreaAndTheJournal)
{
    HWND h = fixture::open_window();
    fixture::border_window(h, 192, 113, 640, 480);
    fixture::Display d = fixture::open_window_display(h);
    RECT left_bar{192, 113, 292, 593};
    LPDIRECTDRAWSURFACE7 red = fixture::offscreen(d.dd, 100, 480);
    fixture::fill(red, RECT{0, 0, 100, 480}, RED);
    ASSERT_EQ(d.primary->Blt(&left_bar, red, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    // Rectangles are journalled in screen coordinates as passed, a missing one as null, and the
    // flags in hexadecimal, here DDBLT_WAIT.
    EXPECT_EQ(lines_since(0).back(), "Blt primary 192 113 292 593 offscreen null 0x1000000");
    seam::ClientArea area = seam::client_area();
    // Column 99 is the last of the 100-wide bar and column 100 the first beside it, still black.
    EXPECT_EQ(area.at(99, 479), RED);
    EXPECT_EQ(area.at(100, 0), 0);

    RECT all{192, 113, 832, 593};
    RECT src{0, 0, 640, 480};
    // Only the next Blt fails; the same call right after it succeeds.
    seam::fail(seam::Call::Blt);
    EXPECT_EQ(d.primary->Blt(&all, d.back, &src, DDBLT_WAIT, nullptr), DDERR_GENERIC);
    EXPECT_EQ(lines_since(0).back(),
              "Blt primary 192 113 832 593 offscreen 0 0 640 480 0x1000000 failed");
    // The red from the first Blt shows that the failure left the window alone. The back surface is
    // black, so a Blt that had drawn would have covered it.
    EXPECT_EQ(seam::client_area().at(0, 0), RED) << "a failed Blt draws nothing";
    EXPECT_EQ(d.primary->Blt(&all, d.back, &src, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(lines_since(0).back(), "Blt primary 192 113 832 593 offscreen 0 0 640 480 0x1000000");
    EXPECT_EQ(seam::journal().back().x, 192);
    EXPECT_EQ(seam::journal().back().what, "offscreen");
    EXPECT_EQ(seam::client_area().at(0, 0), 0) << "the black back surface covers the bar";
}

// What lies outside the client area is cut off, the rest keeps its place.
TEST(Blt, TheWindowsPrimaryClipsToTheClientArea)
{
    HWND h = fixture::open_window();
    fixture::border_window(h, 192, 113, 640, 480);
    fixture::Display d = fixture::open_window_display(h);
    paint_page(d.back);
    // The size stays 640 by 480, so nothing stretches and client x, y shows page x + 100, y - 50.
    // The page's first 100 columns and last 50 rows are cut off.
    RECT shifted{92, 163, 732, 643};  // 100 left of the client area, 50 below its top
    ASSERT_EQ(d.primary->Blt(&shifted, d.back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    seam::ClientArea area = seam::client_area();
    EXPECT_EQ(area.at(0, 50), page_value(100, 0));
    EXPECT_EQ(area.at(539, 479), page_value(639, 429));
    // Column 540 is the first past the page's right edge and row 49 the last above its top; both
    // must stay black.
    EXPECT_EQ(area.at(540, 100), 0);
    EXPECT_EQ(area.at(10, 49), 0);
    // Wholly outside the client area is still a success, with nothing to draw.
    RECT away{2000, 0, 2640, 480};
    EXPECT_EQ(d.primary->Blt(&away, d.back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
}

TEST(Blt, RectanglesAndFlagsOffTheWindow)
{
    HWND h = fixture::open_window();
    fixture::Display d = fixture::open_display(h);
    LPDIRECTDRAWSURFACE7 small = fixture::offscreen(d.dd, 10, 10);
    LPDIRECTDRAWSURFACE7 big = fixture::offscreen(d.dd, 20, 20);
    fixture::fill(small, RECT{0, 0, 10, 10}, BLUE);
    fixture::fill(small, RECT{0, 0, 1, 1}, RED);
    const DWORD W = DDBLT_WAIT;
    struct Case {
        RECT dest;
        LPDIRECTDRAWSURFACE7 src;
        RECT src_rect;
        DWORD flags;
        HRESULT expect;
        const char *name;
    } cases[] = {
        {{0, 0, 10, 10}, small, {0, 0, 10, 10}, W, DD_OK, "inside"},
        {{15, 15, 25, 25}, small, {0, 0, 10, 10}, W, DDERR_INVALIDRECT, "past the dest"},
        {{0, 0, 10, 10}, small, {0, 0, 11, 10}, W, DDERR_INVALIDRECT, "past the source"},
        {{5, 5, 5, 10}, small, {0, 0, 10, 10}, W, DDERR_INVALIDRECT, "empty dest"},
        {{0, 0, 10, 10}, small, {0, 0, 10, 10}, W | 0x2, DDERR_INVALIDPARAMS, "a flag"},
        {{0, 0, 10, 10}, small, {0, 0, 10, 10}, W | 0x400, DDERR_INVALIDPARAMS, "a colour fill"},
        {{0, 0, 10, 10}, nullptr, {0, 0, 10, 10}, W, DDERR_INVALIDPARAMS, "no source"},
        {{0, 0, 20, 20}, big, {0, 0, 10, 10}, W, DDERR_INVALIDPARAMS, "stretch on itself"},
    };
    for (const Case &c : cases) {
        // Copies, because Blt takes pointers to rectangles it could change and the cases are
        // const.
        RECT dest = c.dest, src = c.src_rect;
        const HRESULT hr =
            big->Blt(&dest, c.src, c.src != nullptr ? &src : nullptr, c.flags, nullptr);
        EXPECT_EQ(hr, c.expect) << c.name;
    }
    // Each source pixel covers two by two: columns 0 and 1 come from source column 0, and column 2
    // from column 1, which is already blue.
    RECT whole{0, 0, 20, 20}, from{0, 0, 10, 10};
    ASSERT_EQ(big->Blt(&whole, small, &from, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(fixture::pixel(big, 0, 0), RED);
    EXPECT_EQ(fixture::pixel(big, 1, 1), RED) << "2x: the corner pixel twice each way";
    EXPECT_EQ(fixture::pixel(big, 2, 0), BLUE);
    EXPECT_EQ(fixture::pixel(big, 19, 19), BLUE);

    LPDIRECTDRAWCLIPPER clipper = nullptr;
    ASSERT_EQ(d.dd->CreateClipper(0, &clipper, nullptr), DD_OK);
    ASSERT_EQ(big->SetClipper(clipper), DD_OK);
    RECT past{15, 15, 25, 25};
    // Nearly the rectangle that gave DDERR_INVALIDRECT above, the same 15 to 25. With a clipper
    // set it is cut at 20, and the red corner stays at 15, 15.
    EXPECT_EQ(big->Blt(&past, small, &from, DDBLT_WAIT, nullptr), DD_OK) << "a clipper clips";
    EXPECT_EQ(fixture::pixel(big, 15, 15), RED);
}

// The seam's visible page in the window is the page as Blt showed it, at 1x: the
// same pixels as full screen shows for the same page.
TEST(Blt, TheVisiblePageIsTheSameInTheWindowAsInFullScreen)
{
    HWND h = fixture::open_window();
    fixture::Display full = fixture::open_display(h);
    paint_page(full.back);
    ASSERT_EQ(full.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    // Kept as a copy, since the next display replaces what the seam shows.
    const std::vector<uint16_t> full_screen = seam::visible_page();
    ASSERT_EQ(full_screen.size(), 640u * 480u);

    h = fixture::open_window();
    fixture::border_window(h, 20, 40, 1280, 960);
    fixture::Display win = fixture::open_window_display(h);
    EXPECT_TRUE(seam::visible_page().empty()) << "nothing shown yet";
    paint_page(win.back);
    RECT quarter{0, 0, 320, 240};
    RECT dest{20, 40, 1300, 1000};
    ASSERT_EQ(win.primary->Blt(&dest, win.back, &quarter, DDBLT_WAIT, nullptr), DD_OK);
    // The quarter page fills the whole client area, so covering the window is not enough: the
    // source must be the full page as well.
    EXPECT_TRUE(seam::visible_page().empty()) << "part of a page is no page";
    ASSERT_EQ(win.primary->Blt(&dest, win.back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    // The window is 1280 by 960, yet the seam gives back 640 by 480 pixels equal to the flipped
    // page.
    EXPECT_EQ(seam::visible_page(), full_screen) << "stretched 2x, seen at 1x";

    RECT all{0, 0, 640, 480};
    LPDIRECTDRAWSURFACE7 blue = fixture::offscreen(win.dd, 640, 480);
    fixture::fill(blue, all, BLUE);
    win.back->BltFast(0, 0, blue, &all, DDBLTFAST_WAIT);
    // The back surface is now blue, so a seam that read it late would no longer match the saved
    // page.
    EXPECT_EQ(seam::visible_page(), full_screen)
        << "drawing the next frame is not seen before its Blt";
    win.back->Release();
    EXPECT_EQ(seam::visible_page(), full_screen) << "nor the back surface's release";
}

}  // namespace
