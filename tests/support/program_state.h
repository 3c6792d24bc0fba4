// The rules' program-wide variables put back to a fresh process's start
// values, so that tests sharing one process start alike.
#ifndef BLOKFALL_TESTS_SUPPORT_PROGRAM_STATE_H
#define BLOKFALL_TESTS_SUPPORT_PROGRAM_STATE_H

void reset_program_state();

#endif
