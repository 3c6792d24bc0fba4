// Full rows: removal, the line count and the level.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game/life_cycle.h"
#include "game/state.h"
#include "game_fixture.h"

namespace {

// A surviving cell drops by the number of full rows below it, not by the total removed. Rows 15
// and 17 are full, so the cells in rows 0 and 14 drop two, to 2 and 16, while the one in row 16
// drops one, to 17.
TEST_F(GameTest, FullRowsVanishAndTheRowsAboveMoveDown)
{
    set_cell(0, 0, 1);
    set_cell(1, 14, 2);
    fill_row(15, 3);
    set_cell(2, 16, 4);
    fill_row(17, 5);

    check_full_line();

    EXPECT_EQ(score, 2);
    for (int x = 0; x < WELL_WIDTH; x++) {
        for (int y = 0; y < WELL_HEIGHT; y++) {
            int expected = EMPTY_CELL;
            if (x == 2 && y == 17)
                expected = 4;
            if (x == 1 && y == 16)
                expected = 2;
            if (x == 0 && y == 2)
                expected = 1;
            EXPECT_EQ(grid[x][y], expected) << x << "," << y;
        }
    }
}

TEST_F(GameTest, FullHiddenTopRowIsRemovedAndCounted)
{
    fill_row(0, 6);
    // The mask leaves column 9 open, so row 1 is not full. It also stays where it is, because the
    // removed row was above it.
    fill_row(1, 6, 1u << 9);
    check_full_line();
    EXPECT_EQ(score, 1);
    for (int x = 0; x < WELL_WIDTH; x++)
        EXPECT_EQ(grid[x][0], EMPTY_CELL);
    EXPECT_EQ(grid[0][1], 6);
    EXPECT_EQ(grid[9][1], EMPTY_CELL);
}

TEST_F(GameTest, FourRowsAtOnceCountFourAndRaiseTheLevelOnce)
{
    // Four rows take the count from 18 to 22, past the mark of 20 without landing on it. That
    // gives one level, and the next mark is 30.
    score = 18;
    for (int y = 14; y < WELL_HEIGHT; y++)
        fill_row(y, 1);
    check_full_line();
    EXPECT_EQ(score, 22);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(next_score, 30);
    for (int x = 0; x < WELL_WIDTH; x++)
        for (int y = 0; y < WELL_HEIGHT; y++)
            ASSERT_EQ(grid[x][y], EMPTY_CELL);
}

struct LevelCase {
    int start_level;
    int lines;
    int expected_level;
};

// The count must exceed the mark: from level 1, 20 lines change nothing and the 21st raises the
// level. Level 10 is reached at 101 lines and is the ceiling, as 250 lines show.
const LevelCase level_cases[] = {
    {1, 20, 1},
    {1, 21, 2},
    {1, 30, 2},
    {1, 31, 3},
    {1, 100, 9},
    {1, 101, 10},
    {1, 250, 10},
    {5, 60, 5},
    {5, 61, 6},
    {10, 40, 10},
};

void PrintTo(const LevelCase &c, std::ostream *os)
{
    *os << "level " << c.start_level << ", " << c.lines << " lines";
}

class LevelTest : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override
    {
        reset_game();
    }
};

TEST_P(LevelTest, RisesWhenTheCountPassesTheMark)
{
    const LevelCase &c = GetParam();
    level = c.start_level;
    // A game started at level 5 has its first mark at 60, so the lines below that bring no rise.
    next_score = 10 * c.start_level + 10;
    for (int line = 1; line <= c.lines; line++) {
        // Each pass clears the row it filled, so the next one starts from an empty well.
        fill_row(17, 2);
        check_full_line();
        ASSERT_EQ(score, line);
        ASSERT_EQ(next_score, 10 * level + 10) << "after line " << line;
    }
    EXPECT_EQ(level, c.expected_level);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelTest, ::testing::ValuesIn(level_cases),
                         [](const ::testing::TestParamInfo<LevelCase> &info) {
                             return "from_" + std::to_string(info.param.start_level) + "_after_" +
                                    std::to_string(info.param.lines) + "_lines";
                         });

}  // namespace
