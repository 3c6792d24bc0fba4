// The program-wide variables of every folder put back to their values at
// program start, so that any number of runs can share one process.
#ifndef BLOKFALL_TESTS_SUPPORT_PROGRAM_STATE_H
#define BLOKFALL_TESTS_SUPPORT_PROGRAM_STATE_H

// Each folder's own reset, in turn. Links the whole program and its display:
// tests of the rules alone call reset_game_state and reset_scores_state.
void fresh_process_state();

#endif
