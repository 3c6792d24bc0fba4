// The well, the falling piece, the game flags, and the two primitives on the well.
#include "game/state.h"

int grid[WELL_WIDTH][WELL_HEIGHT];
BLOCK current_block;
COORDS colcheck[4];
int next_block = 0;
int playing = 0;
int paused = 0;
int game_over = 0;
int score = 0;
int level = 1;
int next_score = 20;

void clear_grid()
{
    for (int x = 0; x < WELL_WIDTH; x++)
        for (int y = 0; y < WELL_HEIGHT; y++)
            grid[x][y] = EMPTY_CELL;
}

int collides()
{
    for (int i = 0; i < 4; i++) {
        int nx = current_block.pos[i].x + colcheck[i].x;
        int ny = current_block.pos[i].y + colcheck[i].y;
        if (nx < 0 || nx >= WELL_WIDTH || ny >= WELL_HEIGHT)
            return 1;
        // Above the top there is no row to hit: only the side walls count there.
        if (ny >= 0 && grid[nx][ny] != EMPTY_CELL)
            return 1;
    }
    return 0;
}
