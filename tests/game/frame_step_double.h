// Test double of render_frame: only the advance phase, no drawing. It counts
// its calls and keeps the line count it found, which a real frame shows.
#ifndef BLOKFALL_TESTS_GAME_FRAME_STEP_DOUBLE_H
#define BLOKFALL_TESTS_GAME_FRAME_STEP_DOUBLE_H

extern int frame_steps;
extern int score_at_last_frame_step;

#endif
