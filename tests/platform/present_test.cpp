// What the player sees of the page, pixel for pixel, as the test backend shows it: in a
// window stretched to sizes that are and are not whole multiples, and at full screen;
// after the first present only what changed is drawn, and no stale pixel may stay.
#include "tests/platform/layer_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int PAGE_W = 640, PAGE_H = 480;

// Every pixel of the page its own, never black.
uint16_t page_value(int x, int y)
{
    return (uint16_t)(0x8000 | ((x * 5 + y * 643) & 0x7FFF));
}

// The page pixel under the centre of window pixel (x, y) of rectangle d.
int nearest(int k, int d0, int dn, int sn)
{
    return (int)(((2 * (int64_t)(k - d0) + 1) * sn) / (2 * (int64_t)dn));
}

// How many pixels of the window differ from the page in d, sampled at their centres,
// with everything outside d black; the first of them in *where.
int wrong_pixels(const seam::ClientArea &window, RECT d, const std::vector<uint16_t> &page,
                 std::string *where)
{
    const int dw = (int)(d.right - d.left), dh = (int)(d.bottom - d.top);
    int wrong = 0;
    for (int y = 0; y < window.height; y++)
        for (int x = 0; x < window.width; x++) {
            const bool in = x >= d.left && x < d.right && y >= d.top && y < d.bottom;
            const uint16_t want = in ? page[(size_t)nearest(y, d.top, dh, PAGE_H) * PAGE_W +
                                            nearest(x, d.left, dw, PAGE_W)]
                                     : 0;
            if (window.at(x, y) != want && wrong++ == 0)
                *where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    return wrong;
}

std::vector<uint16_t> page_of(LPDIRECTDRAWSURFACE7 s)
{
    std::vector<uint16_t> page((size_t)PAGE_W * PAGE_H);
    for (int y = 0; y < PAGE_H; y++)
        for (int x = 0; x < PAGE_W; x++)
            page[(size_t)y * PAGE_W + x] = fixture::pixel(s, x, y);
    return page;
}

// A column that straddles window pixels at 2.25x, one at the page's edge, and a cell.
void change_some(LPDIRECTDRAWSURFACE7 s)
{
    fixture::fill(s, RECT{3, 0, 4, PAGE_H}, 0x07E0);
    fixture::fill(s, RECT{639, 0, 640, PAGE_H}, 0x001F);
    fixture::fill(s, RECT{221, 81, 241, 101}, 0xFFFF);
}

// The back buffer stretched onto `picture` of the window (client coordinates at the
// screen's origin) shows it there, nearest sampled, bars black.
void expect_page_shown(const fixture::Display &d, RECT picture)
{
    ASSERT_EQ(d.primary->Blt(&picture, d.back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    std::string where;
    EXPECT_EQ(wrong_pixels(seam::shown_window(), picture, page_of(d.back), &where), 0)
        << "first at " << where;
}

// A 1000 x 600 window showing the page on PICTURE, and a red surface the size of its
// left bar.
const RECT PICTURE{100, 0, 900, 600};
void show_page_beside_red(HWND *h, fixture::Display *d, LPDIRECTDRAWSURFACE7 *red)
{
    *h = fixture::open_window();
    fixture::border_window(*h, 0, 0, 1000, 600);
    *d = fixture::open_window_display(*h);
    fixture::drain();
    fixture::fill_each(d->back, page_value);
    RECT picture = PICTURE;
    ASSERT_EQ(d->primary->Blt(&picture, d->back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    *red = fixture::offscreen(d->dd, 100, 600);
    fixture::fill(*red, RECT{0, 0, 100, 600}, 0xF800);
}

TEST(Present, TheWindowShowsThePageNearestSampledOntoItsRectangleBarsBlack)
{
    struct Case {
        const char *name;
        int client_w, client_h;
        RECT dest;  // client coordinates
    } cases[] = {
        {"2x", 1280, 960, {0, 0, 1280, 960}},
        {"2.25x", 1440, 1080, {0, 0, 1440, 1080}},
        {"1.25x, bars left and right", 1000, 600, {100, 0, 900, 600}},
        {"1.09x, bars above and below", 700, 700, {0, 87, 700, 612}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = fixture::open_window();
        fixture::border_window(h, 20, 40, c.client_w, c.client_h);
        fixture::Display d = fixture::open_window_display(h);
        fixture::fill_each(d.back, page_value);
        const RECT on_screen{
            c.dest.left + 20, c.dest.top + 40, c.dest.right + 20, c.dest.bottom + 40};
        for (int step = 0; step < 3; step++) {
            SCOPED_TRACE(step == 0 ? "the first present" : "a present of what changed");
            if (step > 0)
                change_some(d.back);
            ASSERT_EQ(d.primary->Blt(
                          const_cast<RECT *>(&on_screen), d.back, nullptr, DDBLT_WAIT, nullptr),
                      DD_OK);
            const seam::ClientArea window = seam::shown_window();
            ASSERT_EQ(window.width, c.client_w);
            ASSERT_EQ(window.height, c.client_h);
            std::string where;
            EXPECT_EQ(wrong_pixels(window, c.dest, page_of(d.back), &where), 0)
                << "first at " << where;
            EXPECT_EQ(seam::visible_page(), page_of(d.back));
            EXPECT_EQ(seam::client_area().pixels, window.pixels)
                << "the primary reads back what the window shows";
        }
    }
}

TEST(Present, FullScreenShowsTheFlippedPageLetterboxedAndOnlyItsChangesAfter)
{
    HWND h = fixture::open_window();
    fixture::Display d = fixture::open_display(h);
    // The back buffer after a flip is the page before it: drawn whole again each time,
    // the second page with some changes, the third without them.
    for (int step = 0; step < 3; step++) {
        SCOPED_TRACE(step);
        fixture::fill_each(d.back, page_value);
        if (step == 1)
            change_some(d.back);
        const std::vector<uint16_t> page = page_of(d.back);
        ASSERT_EQ(d.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
        EXPECT_EQ(seam::visible_page(), page);
        const seam::ClientArea screen = seam::shown_window();
        ASSERT_GT(screen.width, 0);
        LONG w = screen.width, hh = screen.height;
        if (w * 3 > hh * 4)
            w = hh * 4 / 3;
        else
            hh = w * 3 / 4;
        const RECT box{(screen.width - w) / 2,
                       (screen.height - hh) / 2,
                       (screen.width - w) / 2 + w,
                       (screen.height - hh) / 2 + hh};
        std::string where;
        EXPECT_EQ(wrong_pixels(screen, box, page, &where), 0) << "first at " << where;
    }
}

// Something other than the page drawn on the window (a red surface in the bar, WM_PAINT's
// erasing) shows until the next present of the page, which blackens its bars again.
TEST(Present, OtherDrawingOnTheWindowShowsUntilThePageComesBack)
{
    HWND h = nullptr;
    fixture::Display d;
    LPDIRECTDRAWSURFACE7 red = nullptr;
    ASSERT_NO_FATAL_FAILURE(show_page_beside_red(&h, &d, &red));
    RECT bar{0, 0, 100, 600};
    ASSERT_EQ(d.primary->Blt(&bar, red, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(seam::shown_window().at(50, 300), 0xF800);
    EXPECT_EQ(seam::shown_window().at(500, 300), page_value(320, 240)) << "the page stays";
    RECT part{400, 0, 600, 100};
    InvalidateRect(h, &part, 1);
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    EXPECT_EQ(seam::shown_window().at(450, 50), 0) << "erased";
    EXPECT_EQ(seam::shown_window().at(450, 150), page_value(280, 120));

    expect_page_shown(d, PICTURE);
    change_some(d.back);
    expect_page_shown(d, PICTURE);
    red->Release();
}

// A Blt onto the window that lands wholly outside its client area shows nothing: what the
// window showed stays, whatever the source (part of the page, another surface), and the
// next present of the page still comes.
TEST(Present, ABltWhollyOutsideTheClientAreaChangesNothingShown)
{
    HWND h = nullptr;
    fixture::Display d;
    LPDIRECTDRAWSURFACE7 red = nullptr;
    ASSERT_NO_FATAL_FAILURE(show_page_beside_red(&h, &d, &red));
    const std::vector<uint16_t> before = seam::shown_window().pixels;
    RECT outside{2000, 0, 2400, 300};
    RECT quarter{0, 0, 320, 240};
    ASSERT_EQ(d.primary->Blt(&outside, d.back, &quarter, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(seam::shown_window().pixels, before) << "part of the page";
    ASSERT_EQ(d.primary->Blt(&outside, red, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(seam::shown_window().pixels, before) << "another surface";

    change_some(d.back);
    expect_page_shown(d, PICTURE);
    red->Release();
}

}  // namespace
