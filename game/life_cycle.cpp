// A piece's life: entry, fall, lock, full rows, the next piece; starting a game.
#include "game/life_cycle.h"

#include "game/chance.h"
#include "game/moves.h"
#include "game/state.h"
#include "render/frame.h"
#include "scores/table.h"

enum { MAX_LEVEL = 10 };

// Where cells 0 to 3 of each piece stand when it enters. The cell order is
// the one the turn table and the preview rely on.
static const COORDS entry_shapes[7][4] = {
    {{4, 1}, {5, 1}, {4, 2}, {5, 2}},  // 0 red: square
    {{3, 2}, {4, 2}, {5, 2}, {6, 2}},  // 1 orange: straight four
    {{4, 1}, {4, 2}, {5, 2}, {6, 2}},  // 2 yellow: one above the left end
    {{6, 1}, {6, 2}, {5, 2}, {4, 2}},  // 3 green: one above the right end
    {{4, 2}, {5, 2}, {5, 1}, {6, 2}},  // 4 blue: one above the middle
    {{4, 2}, {5, 2}, {5, 1}, {6, 1}},  // 5 indigo: two low left, two high right
    {{4, 1}, {5, 1}, {5, 2}, {6, 2}},  // 6 violet: two high left, two low right
};

void fill_start_block()
{
    for (int piece = 0; piece < 7; piece++)
        for (int i = 0; i < 4; i++)
            start_block[piece][i] = entry_shapes[piece][i];
}

void add_new_block()
{
    for (int i = 0; i < 4; i++) {
        COORDS entry = start_block[next_block][i];
        if (grid[entry.x][entry.y] == EMPTY_CELL) {
            current_block.pos[i] = entry;
            current_block.color = next_block;
            current_block.rot = 0;
        } else {
            playing = 0;
            game_over = 1;
        }
    }
    if (game_over == 1)
        checkhiscore();
    next_block = draw_piece();
}

void new_game()
{
    paused = 0;
    playing = 1;
    game_over = 0;
    clear_grid();
    next_block = draw_piece();
    add_new_block();
    // The frame step below drops the piece one row; lift it so it shows at its entry.
    lift_current_block();
    render_frame();
    // Deliberately cleared after the first frame: that frame still shows the last
    // game's line count, as the counters always show the step before.
    score = 0;
}

static int row_is_full(int y)
{
    for (int x = 0; x < WELL_WIDTH; x++)
        if (grid[x][y] == EMPTY_CELL)
            return 0;
    return 1;
}

static void remove_row(int y)
{
    for (int j = y; j >= 1; j--)
        for (int x = 0; x < WELL_WIDTH; x++)
            grid[x][j] = grid[x][j - 1];
    for (int x = 0; x < WELL_WIDTH; x++)
        grid[x][0] = EMPTY_CELL;
}

void check_full_line()
{
    for (int y = 0; y < WELL_HEIGHT; y++) {
        if (!row_is_full(y))
            continue;
        remove_row(y);
        score += 1;
        if (score > next_score && level < MAX_LEVEL) {
            level += 1;
            next_score += 10;
        }
    }
}

static int inside_well(COORDS c)
{
    return c.x >= 0 && c.x < WELL_WIDTH && c.y >= 0 && c.y < WELL_HEIGHT;
}

static void lock_current_block()
{
    // A cell turned or lifted above the top has no row to go into: it is left
    // out. The lock ends the game anyway, since that cell is above row 2.
    for (int i = 0; i < 4; i++)
        if (inside_well(current_block.pos[i]))
            grid[current_block.pos[i].x][current_block.pos[i].y] = current_block.color;
    for (int i = 0; i < 4; i++) {
        if (current_block.pos[i].y < FIRST_VISIBLE_ROW) {
            game_over = 1;
            playing = 0;
        }
    }
    check_full_line();
    add_new_block();
}

static void fall_or_lock()
{
    static const COORDS one_row_down[4] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}};
    if (collides(one_row_down)) {
        lock_current_block();
        return;
    }
    for (int i = 0; i < 4; i++)
        current_block.pos[i].y += 1;
}

static void fill_idle_well()
{
    // A lost game shows as a well of random colours, new with every frame step.
    for (int x = 0; x < WELL_WIDTH; x++)
        for (int y = 0; y < WELL_HEIGHT; y++)
            grid[x][y] = game_over == 1 ? draw_piece() : EMPTY_CELL;
}

void advance_phase()
{
    if (playing == 1 && paused == 0)
        fall_or_lock();
    if (playing == 0)
        fill_idle_well();
}
