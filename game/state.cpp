// The game's variables, their reset, and the two primitives on the well.
#include "game/state.h"

#include "game/chance.h"

#include <cstring>

int grid[WELL_WIDTH][WELL_HEIGHT];
COORDS start_block[7][4];
BLOCK current_block;
COORDS colcheck[4];
int next_block = 0;
int playing = 0;
int paused = 0;
int game_over = 0;
int score = 0;
int level = 1;
int next_score = 20;

void reset_game_state()
{
    // Zero, not empty: the well holds nothing until start-up clears it.
    std::memset(grid, 0, sizeof grid);
    std::memset(start_block, 0, sizeof start_block);
    current_block = BLOCK{};
    for (COORDS &c : colcheck)
        c = COORDS{0, 0};
    next_block = 0;
    playing = 0;
    paused = 0;
    game_over = 0;
    score = 0;
    level = 1;
    next_score = 20;
    reset_chance_state();
}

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
