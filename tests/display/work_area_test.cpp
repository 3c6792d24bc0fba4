// The window on a desktop larger than the page: its client area is the page at
// the largest whole multiple that fits the work area with the frame, and the
// bordered window stands in the middle of the work area.
#include "display_fixture.h"

#include <cstdlib>
#include <ostream>

namespace {

struct Desktop {
    const char *name;
    RECT work;
    int scale;
};

void PrintTo(const Desktop &d, std::ostream *os)
{
    *os << d.name;
}

class WorkArea : public DisplayTest, public ::testing::WithParamInterface<Desktop> {};

TEST_P(WorkArea, WindowIsTheLargestWholeMultipleCentredInIt)
{
    const Desktop &desktop = GetParam();
    start_windowed();
    Seen seen;
    seam::ClientArea client;
    size_t from = 0;
    reach(GameState::Idle);
    act([&] {
        seen = seen_now();
        client = seam::client_area();
        from = mark();
    });
    idle_ms(1500);  // two fall periods at level 2
    key(VK_ESCAPE);
    ASSERT_EQ(run_winmain(1000, [&] { seam::set_work_area(desktop.work); }), 0);

    ASSERT_TRUE(seen.shape.bordered);
    const RECT c = seen.shape.client;
    EXPECT_EQ(c.right - c.left, 640 * desktop.scale);
    EXPECT_EQ(c.bottom - c.top, 480 * desktop.scale);

    // The frame is the layer's own, as the game asks for it.
    RECT frame = {0, 0, 0, 0};
    ASSERT_TRUE(AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, 0, 0));
    const RECT outer = {
        c.left + frame.left, c.top + frame.top, c.right + frame.right, c.bottom + frame.bottom};
    const RECT &w = desktop.work;
    EXPECT_EQ(outer.left - w.left, w.right - outer.right) << "not centred across";
    EXPECT_LE(std::abs((outer.top - w.top) - (w.bottom - outer.bottom)), 1) << "not centred down";

    // What the player sees: every pixel of the page, scale by scale.
    ASSERT_EQ(seen.page.size(), 640u * 480u);
    ASSERT_EQ(client.width, 640 * desktop.scale);
    ASSERT_EQ(client.height, 480 * desktop.scale);
    int differ = 0;
    for (int y = 0; y < client.height; y++)
        for (int x = 0; x < client.width; x++)
            differ += client.at(x, y) !=
                      seen.page[(size_t)(y / desktop.scale) * 640 + (size_t)(x / desktop.scale)];
    EXPECT_EQ(differ, 0);
    EXPECT_TRUE(seam::message_boxes().empty());
    // Play goes on: the timed frame steps still present the page in the window.
    int presents = 0;
    for (const std::string &line : lines_since(from))
        presents += line.rfind("Blt primary", 0) == 0;
    EXPECT_GE(presents, 2) << "no timed frame steps after the window came up";
}

// 1920 x 1200 holds 1280 x 960 and its frame, not 1920 x 1440; the second one
// has a taskbar along the top and the left, so the centre is not the screen's.
INSTANTIATE_TEST_SUITE_P(Desktops, WorkArea,
                         ::testing::Values(Desktop{"Screen1920x1200", {0, 0, 1920, 1200}, 2},
                                           Desktop{"TaskbarsTopLeft", {64, 40, 1984, 1240}, 2},
                                           Desktop{"Screen1024x768", {0, 0, 1024, 768}, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
