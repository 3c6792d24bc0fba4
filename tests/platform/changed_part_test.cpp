// A present after the first sends only the rectangles of the page that changed, scaled
// to where they show. At a scale that is no whole number a source column covers two
// or three screen columns, depending on where it lies: the rectangle sent must hold
// all of them, or the screen keeps a sliver of the old picture.
#include "platform/pixels/changes.h"
#include "platform/pixels/scale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int PAGE_W = 640, PAGE_H = 480;

pixels::Image *page_surface()
{
    return pixels::new_image(PAGE_W, PAGE_H);
}

uint16_t &at(pixels::Image *s, int x, int y)
{
    return ((uint16_t *)((uint8_t *)s->pixels + (ptrdiff_t)y * s->pitch))[x];
}

// The present's two steps: what differs from the page kept, then those parts scaled.
void present_changes(pixels::Image *screen, pixels::Rect d, const pixels::Image *page,
                     std::vector<uint16_t> *kept)
{
    const pixels::Rect whole{0, 0, PAGE_W, PAGE_H};
    pixels::Rect parts[16];
    const int n = pixels::changed_rects(page, kept->data(), parts, 16);
    for (int i = 0; i < n; i++)
        pixels::scale_rect(screen, d, pixels::shown_at(d, whole, parts[i]), page, whole, nullptr);
}

struct Scale {
    const char *what;
    int screen_w, screen_h;
    pixels::Rect d;
};

struct Change {
    const char *what;
    pixels::Rect r;  // on the page
};

void PrintTo(const Scale &s, std::ostream *os)
{
    *os << s.what;
}

class ChangedPart : public ::testing::TestWithParam<Scale> {};

TEST_P(ChangedPart, LeavesNoStalePixelOfTheOldPicture)
{
    const Scale &sc = GetParam();
    const pixels::Rect whole{0, 0, PAGE_W, PAGE_H};
    pixels::Image *page = page_surface();
    pixels::Image *shown = pixels::new_image(sc.screen_w, sc.screen_h);
    pixels::Image *fresh = pixels::new_image(sc.screen_w, sc.screen_h);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(fresh, nullptr);
    srand(7);
    for (int y = 0; y < PAGE_H; y++)
        for (int x = 0; x < PAGE_W; x++)
            at(page, x, y) = (uint16_t)(rand() & 0xFFFF);
    std::vector<uint16_t> kept(PAGE_W * PAGE_H);
    for (int y = 0; y < PAGE_H; y++)
        memcpy(&kept[(size_t)y * PAGE_W], &at(page, 0, y), PAGE_W * 2);
    pixels::scale_rect(shown, sc.d, sc.d, page, whole, nullptr);

    // Columns and rows that start, end and straddle the screen's pixels at 2.25x
    // and 4.5x (4 page pixels make 9 screen pixels; 2 make 9), and the edges.
    const Change changes[] = {
        {"column 0", {0, 0, 1, PAGE_H}},
        {"column 1", {1, 0, 1, PAGE_H}},
        {"column 2", {2, 0, 1, PAGE_H}},
        {"column 3", {3, 0, 1, PAGE_H}},
        {"column 321", {321, 0, 1, PAGE_H}},
        {"column 639", {639, 0, 1, PAGE_H}},
        {"row 1", {0, 1, PAGE_W, 1}},
        {"row 2", {0, 2, PAGE_W, 1}},
        {"row 479", {0, 479, PAGE_W, 1}},
        {"one pixel", {222, 333, 1, 1}},
        {"a cell", {221, 81, 20, 20}},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        for (int y = c.r.y; y < c.r.y + c.r.h; y++)
            for (int x = c.r.x; x < c.r.x + c.r.w; x++)
                at(page, x, y) = (uint16_t)~at(page, x, y);
        present_changes(shown, sc.d, page, &kept);
        pixels::scale_rect(fresh, sc.d, sc.d, page, whole, nullptr);
        int stale = 0, first_x = -1, first_y = -1;
        for (int y = 0; y < sc.screen_h; y++)
            for (int x = 0; x < sc.screen_w; x++)
                if (at(shown, x, y) != at(fresh, x, y) && stale++ == 0) {
                    first_x = x;
                    first_y = y;
                }
        EXPECT_EQ(stale, 0) << "first at (" << first_x << ", " << first_y << ")";
    }
    pixels::free_image(fresh);
    pixels::free_image(shown);
    pixels::free_image(page);
}

INSTANTIATE_TEST_SUITE_P(Screens, ChangedPart,
                         ::testing::Values(Scale{"Wide2_25", 1920, 1080, {240, 0, 1440, 1080}},
                                           Scale{"Uhd4_5", 3840, 2160, {480, 0, 2880, 2160}},
                                           Scale{"Tall2", 1280, 1024, {0, 32, 1280, 960}},
                                           Scale{"Narrow1_25", 1024, 600, {112, 0, 800, 600}}),
                         [](const auto &info) { return std::string(info.param.what); });

}  // namespace
