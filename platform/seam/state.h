// The seam's state: each file lists its variables once, beside the types they hold
// (STATE_OF_FILE, platform/state_list.h), and the part's list is its files'. A seam
// reset stops the layer, frees what only code can free, then puts every value back.
#ifndef BLOKFALL_PLATFORM_SEAM_STATE_H
#define BLOKFALL_PLATFORM_SEAM_STATE_H

#include "platform/state_list.h"

#include <vector>

// The files of platform/seam/ that hold state, each with a list of its own (seam_api:
// seam.cpp's).
#define SEAM_STATE_FILES(X) \
    X(lost_surfaces)        \
    X(object_names)         \
    X(seam_api)             \
    X(test_clock)           \
    X(test_present)         \
    X(test_window)          \
    X(trace)                \
    X(traced_lines)

namespace seam {

#define DECLARE_SEAM_FILE_STATE(file) \
    void reset_##file##_state();      \
    void file##_state(std::vector<state_list::Entry> &into);
SEAM_STATE_FILES(DECLARE_SEAM_FILE_STATE)
#undef DECLARE_SEAM_FILE_STATE

// Every variable of the part back to its value at program start.
void reset_seam_state();
// Every variable of the part, from its files' lists, for the reset test.
std::vector<state_list::Entry> seam_state();

}  // namespace seam

#endif
