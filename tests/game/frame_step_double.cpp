/*
 * Stands in for the drawn frame, noting the score before advance_phase can change it.
 */
#include "frame_step_double.h"

#include "game/life_cycle.h"
#include "game/state.h"
#include "render/frame.h"

int frame_steps = 0;
int score_at_last_frame_step = -1;

void render_frame()
{
    frame_steps += 1;
    score_at_last_frame_step = score;
    advance_phase();
}
