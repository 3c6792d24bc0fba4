// A game played with keys: entry, moves, turns, locks, rows cleared, pause.
#include "tests/support/squares.h"

#include "game/life_cycle.h"

#include <cstring>

#include <ostream>

// Found by the standard algorithms through the type's own (global) namespace.
static bool operator==(const COORDS &a, const COORDS &b)
{
    return a.x == b.x && a.y == b.y;
}
static void PrintTo(const COORDS &c, std::ostream *os)
{
    *os << "(" << c.x << ", " << c.y << ")";
}

namespace {

std::vector<COORDS> cells_of(const BLOCK &b)
{
    return {b.pos[0], b.pos[1], b.pos[2], b.pos[3]};
}

std::vector<COORDS> cells(std::initializer_list<COORDS> c)
{
    return std::vector<COORDS>(c);
}

class PlayedGame : public SquaresGame {};

TEST_F(PlayedGame, EnterMovesTurnsLocksAndClearsRowsWithCountersOneFrameLate)
{
    size_t after_enter = 0;
    std::vector<COORDS> after_lefts;
    std::vector<uint16_t> bottom_row_before_clear;
    size_t after_clear = 0;
    int score_after_clear = -1;
    size_t after_next_down = 0;

    seed(seed_for_pieces({0, 0, 0, 0, 0, 1}));
    key(VK_RETURN);
    act([&] { after_enter = mark(); });
    const int shifts[5] = {-4, -2, 0, 2, 4};
    for (int s = 0; s < 5; s++) {
        if (s == 4)
            act([&] {
                for (int x = 0; x < 10; x++)
                    bottom_row_before_clear.push_back(seam::visible_pixel(220 + 20 * x + 10, 390));
            });
        drop_square(shifts[s]);
        if (s == 0)
            act([&] { after_lefts = cells_of(current_block); });
        if (s == 4)
            act([&] { before_clearing_lock_ = mark(); });
        key(VK_DOWN);
    }
    act([&] {
        after_clear = mark();
        score_after_clear = score;
    });
    key(VK_DOWN);
    act([&] { after_next_down = mark(); });
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(), 0);

    // Enter: the square shows its row-2 cells, the preview the next square.
    auto enter_frames = frames(0, after_enter);
    ASSERT_FALSE(enter_frames.empty());
    EXPECT_EQ(blits_of(enter_frames.back()),
              (std::vector<std::string>{"0 0 background.bmp",
                                        "300 80 red.bmp",
                                        "320 80 red.bmp",
                                        "530 350 red.bmp",
                                        "550 350 red.bmp",
                                        "530 370 red.bmp",
                                        "550 370 red.bmp"}));
    EXPECT_FALSE(has_text(enter_frames.back(), "High Score Table"));
    EXPECT_FALSE(has_text(enter_frames.back(), "Press Enter to Start a New Game"));

    // Four Lefts: four columns over; fifteen Downs: on the floor, not yet locked.
    EXPECT_EQ(after_lefts, cells({{0, 16}, {1, 16}, {0, 17}, {1, 17}}));

    // Four squares lie across the bottom, columns 8 and 9 still empty.
    ASSERT_EQ(bottom_row_before_clear.size(), 10u);
    for (int x = 0; x < 10; x++)
        EXPECT_EQ(bottom_row_before_clear[x], x < 8 ? rgb565(tile_rgb[0]) : rgb565(background_rgb))
            << "column " << x;

    // The lock that fills two rows: they are gone in that very frame, yet it
    // still shows the count from before the step; the next frame shows 2.
    auto lock_frames = frames(before_clearing_lock_, after_clear);
    ASSERT_EQ(lock_frames.size(), 1u);
    EXPECT_EQ(score_after_clear, 2);
    EXPECT_TRUE(has_text(lock_frames[0], "Lines -   0"));
    auto lock_blits = blits_of(lock_frames[0]);
    // Background, then the straight entering at row 2 (columns 3 to 6), then
    // its preview of the seventh piece: no settled cell is left.
    ASSERT_GE(lock_blits.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lock_blits.begin(), lock_blits.begin() + 5),
              (std::vector<std::string>{"0 0 background.bmp",
                                        "280 80 orange.bmp",
                                        "300 80 orange.bmp",
                                        "320 80 orange.bmp",
                                        "340 80 orange.bmp"}));
    EXPECT_EQ(lock_blits.size(), 9u);
    auto next_frames = frames(after_clear, after_next_down);
    ASSERT_EQ(next_frames.size(), 1u);
    EXPECT_TRUE(has_text(next_frames[0], "Lines -   2"));
}

TEST_F(PlayedGame, TurnsAndPauseWithItsLifts)
{
    std::vector<COORDS> turned, turned_back, after_paused_moves, after_resume;
    int rot_turned = -1;
    size_t before_pause = 0, after_pause = 0;
    uint16_t well_pixel_paused = 0;

    std::vector<COORDS> before_pause_cells;
    open_with_five_squares();
    key(VK_UP);
    act([&] {
        turned = cells_of(current_block);
        rot_turned = current_block.rot;
    });
    key(VK_UP);
    act([&] { turned_back = cells_of(current_block); });
    // The straight goes down to the floor and locks; the next piece enters.
    for (int i = 0; i < 16; i++)
        key(VK_DOWN);
    act([&] {
        before_pause_cells = cells_of(current_block);
        before_pause = mark();
    });
    key(VK_PAUSE);
    act([&] {
        after_pause = mark();
        well_pixel_paused = seam::visible_pixel(310, 390);
    });
    // Paused: no fall undoes the lifts of moves and turns.
    keys({VK_LEFT, VK_RIGHT, VK_DOWN});
    act([&] { after_paused_moves = cells_of(current_block); });
    key(VK_PAUSE);
    act([&] { after_resume = cells_of(current_block); });
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(), 0);

    // The straight swings up into a column reaching above the top.
    EXPECT_EQ(turned, cells({{5, -1}, {5, 0}, {5, 1}, {5, 2}}));
    EXPECT_EQ(rot_turned, 1);
    EXPECT_EQ(turned_back, cells({{3, 2}, {4, 2}, {5, 2}, {6, 2}}));

    auto paused = frames(before_pause, after_pause);
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_TRUE(has_text(paused[0], "Paused"));
    EXPECT_EQ(texts_of(paused[0])[5], "295 220 6 Paused");
    // The straight lies settled on the floor, hidden while paused.
    EXPECT_EQ(blits_of(paused[0]), std::vector<std::string>{"0 0 background.bmp"});
    EXPECT_EQ(well_pixel_paused, rgb565(background_rgb));

    // Left and Right each lifted the piece; Down only redrew.
    std::vector<COORDS> lifted_twice = before_pause_cells;
    for (auto &c : lifted_twice)
        c.y -= 2;
    EXPECT_EQ(after_paused_moves, lifted_twice);
    // Resuming lifts once more, and its frame step lets the piece fall one row.
    EXPECT_EQ(after_resume, after_paused_moves);
}

}  // namespace
