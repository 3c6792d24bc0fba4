#ifndef BLOKFALL_RENDER_FRAME_H
#define BLOKFALL_RENDER_FRAME_H

// The one frame step: background, counter texts, the advance phase, the well,
// the texts, the falling piece and the preview, then the flip. Called by the
// main loop, the key commands, new_game and once at the end of start-up.
void render_frame();
// The frame's drawing phases and its present, without the advance phase: the
// game as it stands, not moved. Called after a switch of display mode.
void draw_frame();

#endif
