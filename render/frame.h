// The frame step, and the one include cycle the game has: render_frame runs
// the game's advance phase (game/life_cycle.h), and new_game and the key
// commands end by calling render_frame. The include check lets game/ see
// this header and no other of render/.
#ifndef BLOKFALL_RENDER_FRAME_H
#define BLOKFALL_RENDER_FRAME_H

// The one frame step: background, counter texts, the advance phase, the well,
// the texts, the falling piece and the preview, then the flip. Called by the
// main loop, the key commands, new_game and once at the end of start-up.
void render_frame();
// The frame's drawing phases and its present, without the advance phase: the
// game as it stands, not moved, as a switch of display mode and a restore need.
void draw_frame();

#endif
