// Sideways moves and turns of the falling piece. Called by the key commands,
// each followed by a frame step; both lift the piece one row so that the
// frame step puts it back.
#ifndef BLOKFALL_GAME_MOVES_H
#define BLOKFALL_GAME_MOVES_H

// dir: -1 one column left, +1 one column right.
void move_block(int dir);
// Turns to the next orientation if the turned piece fits.
void rot_block();
// One row up, untested against the well, so that the frame step that follows
// puts the piece back. Also used by new_game and by resuming from pause.
void lift_current_block();

#endif
