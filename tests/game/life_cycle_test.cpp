// Entry, fall, lock, the idle well and the start of a game.
#include <string>

#include <gtest/gtest.h>

#include "frame_step_double.h"
#include "game/chance.h"
#include "game/life_cycle.h"
#include "game/state.h"
#include "game_fixture.h"
#include "render/frame.h"
#include "scores/table.h"

namespace {

// Indexed by piece, then by cell. The order of the cells matters too, as the tests compare them
// one by one.
const COORDS expected_entry[7][4] = {
    {{4, 1}, {5, 1}, {4, 2}, {5, 2}},
    {{3, 2}, {4, 2}, {5, 2}, {6, 2}},
    {{4, 1}, {4, 2}, {5, 2}, {6, 2}},
    {{6, 1}, {6, 2}, {5, 2}, {4, 2}},
    {{4, 2}, {5, 2}, {5, 1}, {6, 2}},
    {{4, 2}, {5, 2}, {5, 1}, {6, 1}},
    {{4, 1}, {5, 1}, {5, 2}, {6, 2}},
};

// The n-th piece (from 0) the generator draws after seeding with TEST_SEED.
int draw_after_seed(int n)
{
    // Makes n + 1 draws and then seeds again, so the code under test starts from the same first
    // draw. Calling this therefore resets the generator.
    seed_chance(TEST_SEED);
    int piece = 0;
    for (int i = 0; i <= n; i++)
        piece = draw_piece();
    seed_chance(TEST_SEED);
    return piece;
}

void expect_cell(COORDS actual, COORDS expected, int i)
{
    EXPECT_EQ(actual.x, expected.x) << "cell " << i;
    EXPECT_EQ(actual.y, expected.y) << "cell " << i;
}

// ASSERT_EQ stops at the first wrong cell but leaves only this helper; the calling test goes on.
void expect_grid_all(int code)
{
    for (int x = 0; x < WELL_WIDTH; x++)
        for (int y = 0; y < WELL_HEIGHT; y++)
            ASSERT_EQ(grid[x][y], code) << x << "," << y;
}

TEST_F(GameTest, EveryPieceEntersAtItsEntryShape)
{
    for (int piece = 0; piece < 7; piece++) {
        for (int i = 0; i < 4; i++)
            expect_cell(start_block[piece][i], expected_entry[piece][i], i);

        next_block = piece;
        const int drawn = draw_after_seed(0);
        // A turned piece beforehand shows that entry sets the orientation back to 0.
        current_block.rot = 1;
        add_new_block();
        for (int i = 0; i < 4; i++)
            expect_cell(current_block.pos[i], expected_entry[piece][i], i);
        EXPECT_EQ(current_block.color, piece);
        EXPECT_EQ(current_block.rot, 0);
        EXPECT_EQ(next_block, drawn);
        EXPECT_EQ(game_over, 0);
    }
}

TEST_F(GameTest, BlockedEntryCopiesFreeCellsEndsGameAndChecksScoresOnce)
{
    playing = 1;
    score = 5;
    const COORDS before[4] = {{0, 10}, {1, 10}, {2, 10}, {3, 10}};
    // These cells lie far from the entry shape, so a cell that was not copied can be told by its
    // old place.
    place_block(6, 1, before);
    next_block = 2;  // yellow: (4,1) (4,2) (5,2) (6,2)
    // This occupies the place of cell 2 of the entering piece, which therefore keeps its old (2,
    // 10) while the other three cells are copied.
    set_cell(5, 2, 3);

    add_new_block();

    expect_cell(current_block.pos[0], {4, 1}, 0);
    expect_cell(current_block.pos[1], {4, 2}, 1);
    expect_cell(current_block.pos[2], {2, 10}, 2);
    expect_cell(current_block.pos[3], {6, 2}, 3);
    EXPECT_EQ(current_block.color, 2);
    EXPECT_EQ(current_block.rot, 0);
    EXPECT_EQ(playing, 0);
    EXPECT_EQ(game_over, 1);
    EXPECT_EQ(enteringhiscore, 1);
    EXPECT_EQ(newposition, 0);
    EXPECT_EQ(hiscores[0], 5);
    // A second check would enter the 5 again and leave it in the second place as well.
    EXPECT_EQ(hiscores[1], 0) << "the high-score check ran more than once";
}

TEST_F(GameTest, RunningPieceFallsOneRow)
{
    playing = 1;
    place_block(1, 0, expected_entry[1]);
    advance_phase();
    for (int i = 0; i < 4; i++)
        expect_cell(current_block.pos[i], {expected_entry[1][i].x, expected_entry[1][i].y + 1}, i);
    expect_grid_all(EMPTY_CELL);
}

TEST_F(GameTest, PausedPieceAndWellStayAsTheyAre)
{
    playing = 1;
    paused = 1;
    place_block(1, 0, expected_entry[1]);
    // A settled cell tells a pause from the idle phase, which would empty the well.
    set_cell(0, 17, 4);
    advance_phase();
    for (int i = 0; i < 4; i++)
        expect_cell(current_block.pos[i], expected_entry[1][i], i);
    EXPECT_EQ(grid[0][17], 4);
    EXPECT_EQ(grid[1][17], EMPTY_CELL);
}

TEST_F(GameTest, PieceOnTheFloorLocksAndTheNextEnters)
{
    playing = 1;
    // The lower cells stand in row 17, the last one, so the next step down meets the floor.
    const COORDS square[4] = {{4, 16}, {5, 16}, {4, 17}, {5, 17}};
    place_block(0, 0, square);
    next_block = 3;
    const int drawn = draw_after_seed(0);

    advance_phase();

    for (int x = 0; x < WELL_WIDTH; x++) {
        for (int y = 0; y < WELL_HEIGHT; y++) {
            const bool locked = (x == 4 || x == 5) && (y == 16 || y == 17);
            // The piece's colour 0 is a settled code of its own, distinct from EMPTY_CELL.
            EXPECT_EQ(grid[x][y], locked ? 0 : EMPTY_CELL) << x << "," << y;
        }
    }
    for (int i = 0; i < 4; i++)
        expect_cell(current_block.pos[i], expected_entry[3][i], i);
    EXPECT_EQ(current_block.color, 3);
    EXPECT_EQ(next_block, drawn);
    EXPECT_EQ(playing, 1);
    EXPECT_EQ(game_over, 0);
}

TEST_F(GameTest, LockInHiddenRowsCountsItsRowsBeforeTheScoreCheck)
{
    playing = 1;
    // A standing straight in column 0, rows 0 to 3, resting on a stack in
    // column 0; rows 2 and 3 wait only for column 0.
    const COORDS standing[4] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
    place_block(1, 1, standing);
    // These cells stop the piece from falling; their rows hold nothing else, so they do not count
    // as lines.
    for (int y = 4; y < WELL_HEIGHT; y++)
        set_cell(0, y, 2);
    fill_row(2, 4, 1u << 0);
    fill_row(3, 4, 1u << 0);
    // The lowest entry is 11, so the old count of 10 would miss the table. With the two rows
    // filled by the lock the count is 12, which beats 11 but not the 12 at index 8, and so lands
    // at index 9.
    for (int i = 0; i < HISCORE_ENTRIES; i++)
        hiscores[i] = 20 - i;  // 20 down to 11
    score = 10;

    advance_phase();

    EXPECT_EQ(score, 12);
    EXPECT_EQ(playing, 0);
    EXPECT_EQ(game_over, 1);
    EXPECT_EQ(enteringhiscore, 1) << "the check saw the count from before the lock";
    EXPECT_EQ(newposition, 9);
    EXPECT_EQ(hiscores[9], 12);
}

// A square standing in columns 0 and 1 with its top in the given row, on a
// settled stack: away from every entry cell, so only the lock test can end it.
class LockRowTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(LockRowTest, EndsTheGameOnlyWithACellAboveRowTwo)
{
    // With top 1 the square covers rows 1 and 2 and the game ends; with top 2 it covers rows 2 and
    // 3 and play goes on.
    const int top = GetParam();
    playing = 1;
    const COORDS square[4] = {{0, top}, {1, top}, {0, top + 1}, {1, top + 1}};
    place_block(0, 0, square);
    // Settled cells right below both columns make the piece lock in this very step.
    set_cell(0, top + 2, 5);
    set_cell(1, top + 2, 5);

    advance_phase();

    const int ends = top < 2;
    EXPECT_EQ(game_over, ends) << "top cell in row " << top;
    EXPECT_EQ(playing, 1 - ends) << "top cell in row " << top;
}

INSTANTIATE_TEST_SUITE_P(TopRows, LockRowTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto &info) { return "Row" + std::to_string(info.param); });

TEST_F(GameTest, CellAboveTheTopIsLeftOutAtTheLock)
{
    playing = 1;
    // Turned up out of the well: cell 0 has no row. Below the piece a settled
    // cell stops it; row 17 waits only for column 2, which is where a write to
    // row -1 of column 3 would land.
    const COORDS standing[4] = {{3, -1}, {3, 0}, {3, 1}, {3, 2}};
    place_block(1, 1, standing);
    set_cell(3, 3, 5);
    fill_row(17, 6, 1u << 2);

    advance_phase();

    // A stray write would complete row 17 and raise the count to 1.
    EXPECT_EQ(score, 0) << "the cell above the top was written into the well";
    EXPECT_EQ(playing, 0);
    // The cells in rows 0 and 1 still end the game, though cell 0 is left out.
    EXPECT_EQ(game_over, 1);
}

TEST_F(GameTest, LostGameShowsNewRandomColoursEveryStep)
{
    game_over = 1;
    // Two whole steps are drawn ahead in one run, column by column and from the top down. The well
    // must be filled in this same order, one draw for each cell, and the second step must carry on
    // where the first stopped.
    int expected[2][WELL_WIDTH][WELL_HEIGHT];
    seed_chance(TEST_SEED);
    for (auto &step : expected)
        for (auto &column : step)
            for (int &cell : column)
                cell = draw_piece();
    // Seeding again lets advance_phase repeat the draws just recorded.
    seed_chance(TEST_SEED);

    for (int step = 0; step < 2; step++) {
        advance_phase();
        for (int x = 0; x < WELL_WIDTH; x++)
            for (int y = 0; y < WELL_HEIGHT; y++)
                ASSERT_EQ(grid[x][y], expected[step][x][y])
                    << "step " << step << " at " << x << "," << y;
    }
}

TEST_F(GameTest, LosingStepAlreadyShowsRandomColours)
{
    playing = 1;
    const COORDS square[4] = {{4, 0}, {5, 0}, {4, 1}, {5, 1}};
    place_block(0, 0, square);
    // Row 2 holds up the square in rows 0 and 1, so it locks above row 2 and loses the game.
    fill_row(2, 3);

    advance_phase();

    EXPECT_EQ(game_over, 1);
    // Most of the well was empty before the step, so a code from 0 to 6 in every cell shows that
    // the colours came in the losing step itself, not in the next one.
    for (int x = 0; x < WELL_WIDTH; x++) {
        for (int y = 0; y < WELL_HEIGHT; y++) {
            EXPECT_GE(grid[x][y], 0);
            EXPECT_LE(grid[x][y], 6);
        }
    }
}

TEST_F(GameTest, WellIsEmptyBetweenGames)
{
    // After reset_game neither playing nor game_over is set, which is the idle phase; a full row
    // and one with a gap must both vanish.
    fill_row(17, 2);
    fill_row(5, 4, 1u << 3);
    advance_phase();
    expect_grid_all(EMPTY_CELL);
}

TEST_F(GameTest, NewGameAbandonsTheRunningOneAndKeepsTheLevel)
{
    // Values unlike those of a fresh game, so that what new_game resets can be told from what it
    // keeps.
    playing = 1;
    paused = 1;
    score = 7;
    level = 5;
    next_score = 60;
    const COORDS old[4] = {{0, 9}, {1, 9}, {2, 9}, {2, 8}};
    place_block(4, 3, old);
    fill_row(17, 1);
    // new_game draws twice: the first draw becomes the falling piece, the second the next one.
    // Both calls count from the seed and leave the generator at its start.
    const int first = draw_after_seed(0);
    const int second = draw_after_seed(1);

    new_game();

    EXPECT_EQ(playing, 1);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(game_over, 0);
    EXPECT_EQ(frame_steps, 1);
    // The frame step must run before the count is cleared, or 0 would be recorded here.
    EXPECT_EQ(score_at_last_frame_step, 7) << "the first frame shows the last game's count";
    EXPECT_EQ(score, 0);
    EXPECT_EQ(level, 5);
    EXPECT_EQ(next_score, 60);
    for (int i = 0; i < 4; i++)
        expect_cell(current_block.pos[i], expected_entry[first][i], i);
    EXPECT_EQ(current_block.color, first);
    EXPECT_EQ(current_block.rot, 0);
    EXPECT_EQ(next_block, second);
    expect_grid_all(EMPTY_CELL);
    EXPECT_EQ(enteringhiscore, 0) << "the abandoned game was checked for a high score";
    // The table was cleared, so a check with the old count of 7 would have put it in first place.
    EXPECT_EQ(hiscores[0], 0);
}

}  // namespace
