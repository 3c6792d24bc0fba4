/*
 * Calls the five resets one after another, so that no run starts with an earlier one's values.
 */
#include "tests/support/program_state.h"

#include "app/startup.h"
#include "app/state.h"
#include "errors/messages.h"
#include "game/state.h"
#include "render/state.h"
#include "scores/table.h"

void fresh_process_state()
{
    reset_game_state();
    reset_scores_state();
    reset_render_state();
    reset_errors_state();
    reset_app_state();
}
