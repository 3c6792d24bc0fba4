/*
 * Puts the game's shared state into a known condition and lets tests write the piece and the well
 * directly, without any check of bounds or overlap.
 */
#include "game_fixture.h"

#include "frame_step_double.h"
#include "game/chance.h"
#include "game/life_cycle.h"
#include "scores/table.h"

void reset_game()
{
    // The rules' two folders only: the display is not linked in.
    reset_game_state();
    reset_scores_state();
    fill_start_block();
    clear_grid();
    clearhiscores();
    frame_steps = 0;
    score_at_last_frame_step = -1;
    // Seeded last, so a test's first draw is the first one of TEST_SEED.
    seed_chance(TEST_SEED);
}

void place_block(int color, int rot, const COORDS (&cells)[4])
{
    for (int i = 0; i < 4; i++)
        current_block.pos[i] = cells[i];
    current_block.color = color;
    current_block.rot = rot;
}

void set_cell(int x, int y, int code)
{
    grid[x][y] = code;
}

void fill_row(int y, int code, unsigned skip_mask)
{
    // Skipped columns keep what they held; they are not emptied.
    for (int x = 0; x < WELL_WIDTH; x++)
        if ((skip_mask & (1u << x)) == 0)
            grid[x][y] = code;
}
