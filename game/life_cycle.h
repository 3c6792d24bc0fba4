// A piece's life: entry, fall, lock, rows removed, next piece; starting a game.
#ifndef BLOKFALL_GAME_LIFE_CYCLE_H
#define BLOKFALL_GAME_LIFE_CYCLE_H

#include "game/state.h"

// Fills start_block from the table of entry shapes. Called by init_game.
void fill_start_block();
// Brings next_block in as current_block, ends the game if its entry is taken,
// and draws a new next_block.
void add_new_block();
// Starts a game; runs its own frame step.
void new_game();
// Removes every full row, counts it and raises the level.
void check_full_line();
// The advance phase of the frame step: the fall or lock, then the idle well.
// Called only by render_frame, after the counter texts are built.
void advance_phase();

#endif
