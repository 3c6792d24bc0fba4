#include "tests/support/program_state.h"

#include "game/state.h"
#include "scores/table.h"

#include <cstring>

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
    // The table before its file is read: all zero. A short file leaves the rest so.
    std::memset(hiscorenames, 0, sizeof hiscorenames);
    std::memset(hiscores, 0, sizeof hiscores);
    std::memset(hiscorestext, 0, sizeof hiscorestext);
    enteringhiscore = 0;
    newposition = 0;
    hiscorecharnum = 0;
    hiscorechar = 0;
}
