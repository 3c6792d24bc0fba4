// Sideways moves and turns, refused ones included, and the lift after each.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame_step_double.h"
#include "game/life_cycle.h"
#include "game/moves.h"
#include "game/state.h"
#include "game_fixture.h"
#include "render/frame.h"

namespace {

// Any negative x means no settled cell; the tests check x >= 0 before they call set_cell.
constexpr COORDS NO_CELL = {-1, -1};

void expect_cell(COORDS actual, COORDS expected, int i)
{
    EXPECT_EQ(actual.x, expected.x) << "cell " << i;
    EXPECT_EQ(actual.y, expected.y) << "cell " << i;
}

// The entry shape of a piece, moved down by rows.
void place_entry_lowered(int color, int rot, int rows)
{
    // Only y changes, so the piece keeps its entry columns. Rows may be 0, which places it exactly
    // where it enters.
    COORDS cells[4];
    for (int i = 0; i < 4; i++)
        cells[i] = COORDS{start_block[color][i].x, start_block[color][i].y + rows};
    place_block(color, rot, cells);
}

// Each piece's orientations as small pictures of the well: rows top to bottom
// split by '|', a digit is that cell of the piece (the entry shape's cell order,
// which the turn offsets follow), '.' an empty square. All pictures of a piece
// share one frame, and the first one stands where the piece enters; a turn takes
// the piece from one picture to the next, the last back to the first.
struct PieceTurns {
    const char *name;
    int color;
    std::vector<const char *> pictures;
};

const PieceTurns piece_turns[] = {
    {"red_square", 0, {"01|23"}},
    {"orange_straight", 1, {"....|....|....|0123", "..0.|..1.|..2.|..3."}},
    {"yellow",
     2,
     {"....|.0..|.123|....", "....|.10.|.2..|.3..", "....|321.|..0.|....", "..3.|..2.|.01.|...."}},
    {"green",
     3,
     {"....|..0.|321.|....", "....|.01.|..2.|..3.", "....|.123|.0..|....", ".3..|.2..|.10.|...."}},
    {"blue", 4, {".2.|013|...", ".0.|.12|.3.", "...|310|.2.", ".3.|21.|.0."}},
    {"indigo", 5, {"...|.23|01.", "0..|12.|.3."}},
    {"violet", 6, {"...|01.|.23", "..3|.12|.0."}},
};

void PrintTo(const PieceTurns &p, std::ostream *os)
{
    *os << p.name;
}

// The struct wraps the array because C++ cannot return a bare array by value.
struct Cells {
    COORDS at[4];
};

// Where the picture puts each cell, with the frame's top left square at origin.
Cells cells_of(const char *picture, COORDS origin)
{
    // With the origin at (4, 8), "01|23" puts cell 0 at (4, 8), cell 1 at (5, 8), cell 2 at (4, 9)
    // and cell 3 at (5, 9).
    Cells cells;
    int found[4] = {0, 0, 0, 0};
    int x = 0, y = 0;
    for (const char *p = picture; *p != '\0'; p++) {
        // The separator takes up no square, so it must skip the x++ at the end of the loop;
        // otherwise every later row would start one column too far right.
        if (*p == '|') {
            x = 0;
            y++;
            continue;
        }
        if (*p >= '0' && *p <= '3') {
            cells.at[*p - '0'] = COORDS{origin.x + x, origin.y + y};
            found[*p - '0']++;
        }
        x++;
    }
    // Each digit must occur exactly once. This catches a mistyped picture, which would otherwise
    // look like a fault in the turn.
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(found[i], 1) << "cell " << i << " in " << picture;
    return cells;
}

// The frame's origin that puts the first picture where the piece enters.
COORDS entry_origin(const PieceTurns &p)
{
    // Cell 0 alone fixes the origin. For the straight piece it sits at (0, 3) in the frame, so an
    // entry at (3, 2) gives the origin (3, -1): a frame may begin above the well.
    const Cells at_zero = cells_of(p.pictures[0], COORDS{0, 0});
    return COORDS{start_block[p.color][0].x - at_zero.at[0].x,
                  start_block[p.color][0].y - at_zero.at[0].y};
}

class TurnTest : public ::testing::TestWithParam<PieceTurns> {
protected:
    void SetUp() override
    {
        reset_game();
    }
};

// Cell 0 matches by construction, since the origin was derived from it. The other three cells are
// the real check of the picture against start_block.
TEST_P(TurnTest, FirstPictureIsThePieceAsItEnters)
{
    const PieceTurns &p = GetParam();
    const Cells entry = cells_of(p.pictures[0], entry_origin(p));
    for (int i = 0; i < 4; i++)
        expect_cell(start_block[p.color][i], entry.at[i], i);
}

TEST_P(TurnTest, EachTurnGoesToTheNextPictureThenLifts)
{
    const PieceTurns &p = GetParam();
    const int count = static_cast<int>(p.pictures.size());
    // Eight rows down: in the open, nothing in the way.
    const COORDS origin = {entry_origin(p).x, entry_origin(p).y + 8};
    for (int rot = 0; rot < count; rot++) {
        SCOPED_TRACE(p.pictures[rot]);
        // The piece is placed afresh from its picture for every orientation, so one wrong turn
        // does not spoil the checks that follow.
        place_block(p.color, rot, cells_of(p.pictures[rot], origin).at);

        rot_block();

        // The expected frame is one row higher because rot_block also lifts the piece. The modulo
        // leads the last picture back to the first, and for the square, with its single picture,
        // back to itself.
        const Cells turned =
            cells_of(p.pictures[(rot + 1) % count], COORDS{origin.x, origin.y - 1});
        for (int i = 0; i < 4; i++)
            expect_cell(current_block.pos[i], turned.at[i], i);
        EXPECT_EQ(current_block.rot, (rot + 1) % count);
        EXPECT_EQ(current_block.color, p.color);
    }
}

// Here the turns build on one another, unlike in the test above, so offsets that fail to cancel
// over a whole cycle show up as drift. A piece with four pictures ends four rows higher, one with
// two pictures two rows higher.
TEST_P(TurnTest, FullCycleOfTurnsReturnsEveryCellApartFromTheLifts)
{
    const PieceTurns &p = GetParam();
    const int turns = static_cast<int>(p.pictures.size());
    place_entry_lowered(p.color, 0, 8);
    // This has to be a copy, as rot_block changes current_block in place.
    const BLOCK start = current_block;
    for (int turn = 0; turn < turns; turn++)
        rot_block();
    for (int i = 0; i < 4; i++)
        expect_cell(current_block.pos[i], {start.pos[i].x, start.pos[i].y - turns}, i);
    EXPECT_EQ(current_block.rot, 0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, TurnTest, ::testing::ValuesIn(piece_turns),
                         [](const ::testing::TestParamInfo<PieceTurns> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(GameTest, StraightTurnedAtEntryReachesAboveTheTopAndFallsBack)
{
    // The frame step lowers the piece only while a game is being played and is not paused.
    playing = 1;
    place_entry_lowered(1, 0, 0);
    rot_block();
    // Standing in its frame, the straight piece would cover rows -1 to 2 of column 5; the lift
    // makes that -2 to 1. Negative rows are no obstacle, so the turn goes through.
    const COORDS lifted[4] = {{5, -2}, {5, -1}, {5, 0}, {5, 1}};
    for (int i = 0; i < 4; i++)
        expect_cell(current_block.pos[i], lifted[i], i);
    EXPECT_EQ(current_block.rot, 1);

    render_frame();
    // One frame step takes back the single row of lift, which leaves the piece in rows -1 to 2.
    for (int i = 0; i < 4; i++)
        expect_cell(current_block.pos[i], {5, i - 1}, i);
}

struct RefusedTurn {
    const char *name;
    int color;
    int rot;
    COORDS cells[4];
    COORDS settled;
};

// Each turn fails on one obstacle. The lying straight piece would stand in column 5, rows -1 to 2,
// and meet the settled cell at (5, 1). The standing one would need columns 7 to 10, one past the
// wall. Blue on the floor would put cell 3 in row 18, and blue at the left wall would put it in
// column -1.
const RefusedTurn refused_turns[] = {
    {"straight_into_settled_cell", 1, 0, {{3, 2}, {4, 2}, {5, 2}, {6, 2}}, {5, 1}},
    {"standing_straight_at_right_wall", 1, 1, {{9, 5}, {9, 6}, {9, 7}, {9, 8}}, NO_CELL},
    {"blue_on_the_floor", 4, 0, {{4, 17}, {5, 17}, {5, 16}, {6, 17}}, NO_CELL},
    {"blue_at_left_wall", 4, 1, {{0, 9}, {0, 10}, {1, 10}, {0, 11}}, NO_CELL},
};

void PrintTo(const RefusedTurn &c, std::ostream *os)
{
    *os << c.name;
}

class RefusedTurnTest : public ::testing::TestWithParam<RefusedTurn> {
protected:
    void SetUp() override
    {
        reset_game();
    }
};

TEST_P(RefusedTurnTest, StillLiftsAndTheFrameStepPutsItBack)
{
    const RefusedTurn &c = GetParam();
    playing = 1;
    place_block(c.color, c.rot, c.cells);
    if (c.settled.x >= 0)
        set_cell(c.settled.x, c.settled.y, 3);

    rot_block();
    // The lift happens even though the turn did not, and it is not tested against the grid: in the
    // first case the piece moves from row 2 to row 1, where it overlaps the settled cell at (5,
    // 1).
    for (int i = 0; i < 4; i++)
        expect_cell(current_block.pos[i], {c.cells[i].x, c.cells[i].y - 1}, i);
    EXPECT_EQ(current_block.rot, c.rot);

    render_frame();
    // The fall cancels the lift, so over a whole frame a refused turn leaves the piece where it
    // was.
    for (int i = 0; i < 4; i++)
        expect_cell(current_block.pos[i], c.cells[i], i);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTurnTest, ::testing::ValuesIn(refused_turns),
                         [](const ::testing::TestParamInfo<RefusedTurn> &info) {
                             return std::string(info.param.name);
                         });

// A refused move is written as an expected_dx of 0. The lift has no field because it is the same
// in every case.
struct MoveCase {
    const char *name;
    COORDS cells[4];
    int dir;
    COORDS settled;
    int expected_dx;
};

// One blocked cell is enough to refuse the move of the whole piece: the settled cell at (6, 9)
// stops only the lower right one. Above the top the side walls still hold, but open columns there
// can be entered.
const MoveCase move_cases[] = {
    {"left_in_the_open", {{4, 8}, {5, 8}, {4, 9}, {5, 9}}, -1, NO_CELL, -1},
    {"right_in_the_open", {{4, 8}, {5, 8}, {4, 9}, {5, 9}}, 1, NO_CELL, 1},
    {"left_from_column_0", {{0, 8}, {1, 8}, {0, 9}, {1, 9}}, -1, NO_CELL, 0},
    {"right_from_column_9", {{8, 8}, {9, 8}, {8, 9}, {9, 9}}, 1, NO_CELL, 0},
    {"right_into_settled_cell", {{4, 8}, {5, 8}, {4, 9}, {5, 9}}, 1, {6, 9}, 0},
    {"left_into_hidden_settled_cell", {{4, 0}, {5, 0}, {4, 1}, {5, 1}}, -1, {3, 1}, 0},
    {"left_at_wall_above_top", {{0, -2}, {1, -2}, {0, -1}, {1, -1}}, -1, NO_CELL, 0},
    {"right_above_top", {{0, -2}, {1, -2}, {0, -1}, {1, -1}}, 1, NO_CELL, 1},
};

void PrintTo(const MoveCase &c, std::ostream *os)
{
    *os << c.name;
}

class MoveTest : public ::testing::TestWithParam<MoveCase> {
protected:
    void SetUp() override
    {
        reset_game();
    }
};

TEST_P(MoveTest, MovesOrRefusesAndAlwaysLifts)
{
    const MoveCase &c = GetParam();
    place_block(0, 0, c.cells);
    if (c.settled.x >= 0)
        set_cell(c.settled.x, c.settled.y, 2);

    // No frame step follows, so the row gained by the lift is still visible in the check below.
    move_block(c.dir);

    for (int i = 0; i < 4; i++)
        expect_cell(current_block.pos[i], {c.cells[i].x + c.expected_dx, c.cells[i].y - 1}, i);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveTest, ::testing::ValuesIn(move_cases),
                         [](const ::testing::TestParamInfo<MoveCase> &info) {
                             return std::string(info.param.name);
                         });

// With no fall to undo them, moves and turns leave the piece higher each time,
// refused ones too.
TEST_F(GameTest, WithoutTheFallEveryMoveAndTurnLeavesThePieceHigher)
{
    // Either state alone stops the fall: a game that is paused, or none being played.
    struct {
        int playing;
        int paused;
    } const states[] = {{1, 1}, {0, 0}};
    for (const auto &state : states) {
        // The reset must come before the two flags are set, and it clears what the previous state
        // left behind.
        reset_game();
        playing = state.playing;
        paused = state.paused;
        const COORDS cells[4] = {{8, 10}, {9, 10}, {8, 11}, {9, 11}};
        place_block(0, 0, cells);

        move_block(-1);
        render_frame();
        move_block(1);
        render_frame();
        move_block(1);  // into the wall: refused
        render_frame();
        rot_block();
        render_frame();

        // The columns cancel out: one left, one right, then a refusal at the wall. The square
        // keeps its shape when turned. Four calls therefore leave a net change of four rows up and
        // nothing sideways.
        for (int i = 0; i < 4; i++)
            expect_cell(current_block.pos[i], {cells[i].x, cells[i].y - 4}, i);
    }
}

TEST_F(GameTest, PausedLiftGoesOntoSettledCellsUntested)
{
    playing = 1;
    paused = 1;
    const COORDS cells[4] = {{4, 10}, {5, 10}, {4, 11}, {5, 11}};
    place_block(0, 0, cells);
    // These cells lie directly above the square, so a lift of one row lands its upper half on
    // them.
    set_cell(4, 9, 3);
    set_cell(5, 9, 3);

    rot_block();

    for (int i = 0; i < 4; i++)
        expect_cell(current_block.pos[i], {cells[i].x, cells[i].y - 1}, i);
    // The argument holds an offset for each cell, so four zeros test the piece where it stands
    // now.
    const COORDS still[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(collides(still), 1) << "the piece should now stand on settled cells";
    // The overlap exists only in the piece's position; the settled cell keeps its own value.
    EXPECT_EQ(grid[4][9], 3);
}

}  // namespace
