// The collision test at the walls, the floor, above the top and in the hidden rows.
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game/state.h"
#include "game_fixture.h"

namespace {

// The test looks only at x: a negative one means that no settled cell is placed.
constexpr COORDS NO_CELL = {-1, -1};

// Cell i moves by offsets[i]; settled is the one occupied cell of the well, and expected is what
// collides must return.
struct CollisionCase {
    const char *name;
    COORDS cells[4];
    COORDS offsets[4];
    COORDS settled;
    int expected;
};

// A free spot in the middle of the well; cases replace single cells.
constexpr COORDS MIDDLE_A = {4, 8};
constexpr COORDS MIDDLE_B = {5, 8};
constexpr COORDS MIDDLE_C = {4, 9};
constexpr COORDS STILL = {0, 0};

// Most cases leave three cells where nothing can stop them, so the fourth alone decides the
// result. For example, cell 3 at (5, 9) moved by (2, 3) lands on the settled (7, 12) and gives 1,
// while the same offset on cell 0 leads from (4, 8) to (6, 11) and gives 0. Above the top the side
// walls still count: (0, -2) moved by (-1, 0) gives 1.
const CollisionCase collision_cases[] = {
    {"free_where_it_stands",
     {MIDDLE_A, MIDDLE_B, MIDDLE_C, {5, 9}},
     {STILL, STILL, STILL, STILL},
     NO_CELL,
     0},
    {"settled_where_it_stands",
     {MIDDLE_A, MIDDLE_B, MIDDLE_C, {5, 9}},
     {STILL, STILL, STILL, STILL},
     {5, 9},
     1},
    {"rows_above_top_meet_nothing",
     {{0, 0}, {9, 0}, {4, 1}, {5, 2}},
     {{0, -1}, {0, -3}, {0, -3}, {0, -2}},
     NO_CELL,
     0},
    {"left_wall_above_top",
     {MIDDLE_A, MIDDLE_B, MIDDLE_C, {0, -2}},
     {STILL, STILL, STILL, {-1, 0}},
     NO_CELL,
     1},
    {"right_wall_above_top",
     {MIDDLE_A, MIDDLE_B, MIDDLE_C, {9, -1}},
     {STILL, STILL, STILL, {1, 0}},
     NO_CELL,
     1},
    {"left_wall",
     {{0, 10}, MIDDLE_B, MIDDLE_C, {5, 9}},
     {{-1, 0}, STILL, STILL, STILL},
     NO_CELL,
     1},
    {"right_wall",
     {MIDDLE_A, {9, 10}, MIDDLE_C, {5, 9}},
     {STILL, {1, 0}, STILL, STILL},
     NO_CELL,
     1},
    {"floor_column_0",
     {MIDDLE_A, MIDDLE_B, {0, 17}, {5, 9}},
     {STILL, STILL, {0, 1}, STILL},
     NO_CELL,
     1},
    {"floor_column_9",
     {MIDDLE_A, MIDDLE_B, MIDDLE_C, {9, 17}},
     {STILL, STILL, STILL, {0, 1}},
     NO_CELL,
     1},
    {"settled_in_hidden_row_0",
     {{4, 2}, MIDDLE_B, MIDDLE_C, {5, 9}},
     {{0, -2}, STILL, STILL, STILL},
     {4, 0},
     1},
    {"settled_in_hidden_row_1",
     {MIDDLE_A, {7, 3}, MIDDLE_C, {5, 9}},
     {STILL, {0, -2}, STILL, STILL},
     {7, 1},
     1},
    {"each_cell_moves_by_its_own_offset",
     {MIDDLE_A, MIDDLE_B, MIDDLE_C, {5, 9}},
     {STILL, STILL, STILL, {2, 3}},
     {7, 12},
     1},
    {"settled_cell_elsewhere",
     {MIDDLE_A, MIDDLE_B, MIDDLE_C, {5, 9}},
     {{0, 1}, {0, 1}, {0, 1}, {0, 1}},
     {0, 17},
     0},
    {"offsets_of_other_cells_miss",
     {MIDDLE_A, MIDDLE_B, MIDDLE_C, {5, 9}},
     {{2, 3}, STILL, STILL, STILL},
     {7, 12},
     0},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CollisionCase; without it a failure would print the raw bytes of the case.
void PrintTo(const CollisionCase &c, std::ostream *os)
{
    *os << c.name;
}

class CollidesTest : public ::testing::TestWithParam<CollisionCase> {
protected:
    void SetUp() override
    {
        reset_game();
    }
};

TEST_P(CollidesTest, ReportsWhatTheMovedPieceMeets)
{
    const CollisionCase &c = GetParam();
    place_block(3, 0, c.cells);
    if (c.settled.x >= 0)
        set_cell(c.settled.x, c.settled.y, 2);

    // Copies of the well and the piece, taken after the set-up, show below that collides only
    // answers and moves nothing.
    int grid_before[WELL_WIDTH][WELL_HEIGHT];
    std::memcpy(grid_before, grid, sizeof grid);
    BLOCK block_before = current_block;

    EXPECT_EQ(collides(c.offsets), c.expected);

    EXPECT_EQ(std::memcmp(grid_before, grid, sizeof grid), 0) << "collides changed the well";
    EXPECT_EQ(std::memcmp(&block_before, &current_block, sizeof current_block), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CollidesTest, ::testing::ValuesIn(collision_cases),
                         [](const ::testing::TestParamInfo<CollisionCase> &info) {
                             // The name becomes part of the test's name, so each case needs its
                             // own, made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(GameTest, ClearedWellIsEmptyAndMeetsOnlyWallsAndFloor)
{
    // Gives every cell a settled code from 0 to 6, so that a cell clear_grid passed over would
    // show.
    for (int x = 0; x < WELL_WIDTH; x++)
        for (int y = 0; y < WELL_HEIGHT; y++)
            grid[x][y] = (x + y) % 7;
    clear_grid();

    const COORDS still[4] = {STILL, STILL, STILL, STILL};
    const COORDS one_down[4] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}};
    for (int x = 0; x < WELL_WIDTH; x++) {
        for (int y = 0; y < WELL_HEIGHT; y++) {
            ASSERT_EQ(grid[x][y], EMPTY_CELL) << x << "," << y;
            // All four cells share one spot, so the answer is about that spot alone.
            const COORDS here[4] = {{x, y}, {x, y}, {x, y}, {x, y}};
            place_block(0, 0, here);
            EXPECT_EQ(collides(still), 0) << x << "," << y;
            // With the well empty, only a step down from the bottom row may collide.
            EXPECT_EQ(collides(one_down), y == WELL_HEIGHT - 1 ? 1 : 0) << x << "," << y;
        }
    }
}

}  // namespace
