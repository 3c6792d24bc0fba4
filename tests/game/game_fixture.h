// Every test starts from the program's start values, a filled entry table,
// an empty well, a cleared score table and a fixed seed.
#ifndef BLOKFALL_TESTS_GAME_GAME_FIXTURE_H
#define BLOKFALL_TESTS_GAME_GAME_FIXTURE_H

#include <gtest/gtest.h>

#include "game/state.h"

enum { TEST_SEED = 1234 };

void reset_game();
// Places cell i of current_block at cells[i]; colour and orientation as given.
void place_block(int color, int rot, const COORDS (&cells)[4]);
// Sets a settled cell (code 0 to 6) or empties it (EMPTY_CELL).
void set_cell(int x, int y, int code);
// Fills row y except the columns set in skip_mask (bit x skips column x).
void fill_row(int y, int code, unsigned skip_mask = 0);

class GameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_game();
    }
};

#endif
