// The well, the entry shapes, the falling piece and the flags that say what
// the game is doing. Program-wide; touched only by the main thread.
#ifndef BLOKFALL_GAME_STATE_H
#define BLOKFALL_GAME_STATE_H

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

// grid[x][y]: cell code 0 to 6 (settled, that colour) or EMPTY_CELL.
extern int grid[WELL_WIDTH][WELL_HEIGHT];
// Entry shapes, 7 pieces x 4 cells; filled once at start-up by fill_start_block.
extern COORDS start_block[7][4];
extern BLOCK current_block;
// Per-cell offsets tested by collides(); every caller sets all four first.
extern COORDS colcheck[4];
extern int next_block;
extern int playing;
extern int paused;
extern int game_over;
extern int score;  // lines removed in the current (or last) game
extern int level;  // 1 to 10
extern int next_score;  // always 10 * level + 10

// Every variable above back to its value at program start, so that the tests
// can run the game again in the same process.
void reset_game_state();
// Empties all 180 cells, column by column. Called at start-up and by new_game.
void clear_grid();
// 1 if the piece moved by colcheck would leave the well or hit a settled cell.
// Cells above the top (y < 0) meet only the side walls.
int collides();

#endif
