// The ten-entry high-score table and name entry.
#ifndef BLOKFALL_SCORES_TABLE_H
#define BLOKFALL_SCORES_TABLE_H

enum { HISCORE_ENTRIES = 10, HISCORE_NAME_BYTES = 4 };

// Every variable of scores/, once: type, name, dimensions, value at program
// start. The declarations below, the definitions, reset_scores_state and the
// reset test are all made from this list, so none can be left out of one.
// The table starts all zero, as before its file is read; a short file leaves
// the rest so.
#define SCORES_STATE(X)                                                     \
    X(char, hiscorenames, [HISCORE_ENTRIES][HISCORE_NAME_BYTES], {})        \
    X(int, hiscores, [HISCORE_ENTRIES], {})                                 \
    X(char, hiscorestext, [HISCORE_ENTRIES][4], {})                         \
    X(int, enteringhiscore, , 0)                                            \
    /* Name entry's progress; outside scores/ only the tests read these. */ \
    X(int, newposition, , 0)                                                \
    X(int, hiscorecharnum, , 0)                                             \
    X(char, hiscorechar, , 0)

#define DECLARE_SCORES_VARIABLE(type, name, dims, start) extern type name dims;
SCORES_STATE(DECLARE_SCORES_VARIABLE)
#undef DECLARE_SCORES_VARIABLE

// Every variable of the list back to its value at program start, so that the
// tests can run the game again in the same process. The file's two streams
// need none: every use leaves them closed and clear, as they start.
void reset_scores_state();

// Called by add_new_block when a game is lost: inserts score if it beats an
// entry and starts name entry.
void checkhiscore();
// Resets all ten entries to a blank name and a count of 0. Delete key.
void clearhiscores();

// Name entry, a step each:
// key commands: a key without a command of its own, code 32 to 127.
void capture_hiscore_char(int code);
// render_frame: just before the table is drawn.
void write_hiscore_char();
// key commands: Backspace.
void backspace_hiscore_char();
// key commands: Enter.
void end_hiscore_entry();

#endif
