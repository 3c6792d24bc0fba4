// The Windows part's state: each file lists its variables once, beside the types they
// hold (STATE_OF_FILE, platform/state_list.h), and the part's list is its files'. The
// layer's stop frees what only code can free, then puts every value back from the lists.
#ifndef BLOKFALL_PLATFORM_LAYER_STATE_H
#define BLOKFALL_PLATFORM_LAYER_STATE_H

#include "platform/state_list.h"

#include <vector>

// The files of platform/layer/ that hold state, each with a list of its own.
#define LAYER_STATE_FILES(X) \
    X(clipper)               \
    X(clock)                 \
    X(ddraw)                 \
    X(gdi)                   \
    X(icon)                  \
    X(picture)               \
    X(queue)                 \
    X(text)                  \
    X(the_window)            \
    X(window)                \
    X(window_border)

namespace layer {

#define DECLARE_LAYER_FILE_STATE(file) \
    void reset_##file##_state();       \
    void file##_state(std::vector<state_list::Entry> &into);
LAYER_STATE_FILES(DECLARE_LAYER_FILE_STATE)
#undef DECLARE_LAYER_FILE_STATE

// Every variable of the part back to its value at program start.
void reset_layer_state();
// Every variable of the part, from its files' lists, for the reset test.
std::vector<state_list::Entry> layer_state();

}  // namespace layer

#endif
