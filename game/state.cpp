// The game's variables and their reset, the end of the game-over display,
// and the two primitives on the well.
#include "game/state.h"

#include <cstring>

#define DEFINE_GAME_VARIABLE(type, name, dims, start) type name dims = start;
GAME_STATE(DEFINE_GAME_VARIABLE)

void reset_game_state()
{
#define RESET_GAME_VARIABLE(type, name, dims, start) \
    {                                                \
        type fresh dims = start;                     \
        std::memcpy(&name, &fresh, sizeof name);     \
    }
    GAME_STATE(RESET_GAME_VARIABLE)
}

void end_game_over()
{
    game_over = 0;
}

void clear_grid()
{
    for (int x = 0; x < WELL_WIDTH; x++)
        for (int y = 0; y < WELL_HEIGHT; y++)
            grid[x][y] = EMPTY_CELL;
}

int collides(const COORDS (&colcheck)[4])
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
