#include "tests/support/program_state.h"

#include "game/state.h"
#include "scores/table.h"

void reset_program_state()
{
    current_block = BLOCK{};
    for (COORDS &c : colcheck)
        c = COORDS{0, 0};
    next_block = 0;
    playing = 0;
    paused = 0;
    game_over = 0;
    score = 0;
    level = 1;
    next_score = 20;
    enteringhiscore = 0;
    newposition = 0;
    hiscorecharnum = 0;
    hiscorechar = 0;
}
