// The well, the entry shapes, the falling piece and the flags that say what
// the game is doing. Program-wide; touched only by the main thread.
#ifndef BLOKFALL_GAME_STATE_H
#define BLOKFALL_GAME_STATE_H

#include <cstdint>

enum {
    WELL_WIDTH = 10,
    WELL_HEIGHT = 18,
    FIRST_VISIBLE_ROW = 2,  // rows 0 and 1 are hidden above the well
    EMPTY_CELL = 8,
};

struct COORDS {
    int x;
    int y;
};

struct BLOCK {
    COORDS pos[4];  // in the cell order of the piece's entry shape
    int color;      // piece index 0 to 6: also its colour and its tile
    int rot;        // orientation index, 0 on entry
};

// Every variable of game/, once: type, name, dimensions, value at program
// start. The declarations below, the definitions, reset_game_state and the
// reset test are all made from this list, so none can be left out of one.
#define GAME_STATE(X)                                                          \
    /* grid[x][y]: cell code 0 to 6 (settled, that colour) or EMPTY_CELL;   */ \
    /* zero, not empty, at start: the well holds nothing until start-up    */  \
    /* clears it.                                                           */ \
    X(int, grid, [WELL_WIDTH][WELL_HEIGHT], {})                                \
    /* Entry shapes, 7 pieces x 4 cells; filled once by fill_start_block.  */  \
    X(COORDS, start_block, [7][4], {})                                         \
    X(BLOCK, current_block, , {})                                              \
    X(int, next_block, , 0)                                                    \
    X(int, playing, , 0)                                                       \
    X(int, paused, , 0)                                                        \
    /* Raised by the life cycle when a game is lost; lowered by new_game   */  \
    /* and, for the main loop, by end_game_over.                            */ \
    X(int, game_over, , 0)                                                     \
    /* Lines removed in the current (or last) game.                         */ \
    X(int, score, , 0)                                                         \
    /* 1 to 10.                                                             */ \
    X(int, level, , 1)                                                         \
    /* Always 10 * level + 10.                                              */ \
    X(int, next_score, , 20)                                                   \
    /* The piece generator's word (chance.cpp): where seed 0 starts.       */  \
    X(uint32_t, chance_word, , 0x9E3779B9u)

#define DECLARE_GAME_VARIABLE(type, name, dims, start) extern type name dims;
GAME_STATE(DECLARE_GAME_VARIABLE)
#undef DECLARE_GAME_VARIABLE

// Every variable of the list back to its value at program start, so that the
// tests can run the game again in the same process.
void reset_game_state();
// Empties all 180 cells, column by column. Called at start-up and by new_game.
void clear_grid();
// 1 if current_block, each cell i moved by colcheck[i], would leave the well
// or hit a settled cell. Cells above the top (y < 0) meet only the side walls.
// The fall test, move_block and rot_block pass their offsets.
int collides(const COORDS (&colcheck)[4]);
// The main loop's game-over countdown has run out: the lost game's display
// gives way to the table. Draws nothing; the next frame step shows it.
void end_game_over();

#endif
