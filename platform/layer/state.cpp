// The Windows part's reset and table, collected from its files' lists.
#include "platform/layer/state.h"

namespace layer {

void reset_layer_state()
{
#define RESET_LAYER_FILE(file) reset_##file##_state();
    LAYER_STATE_FILES(RESET_LAYER_FILE)
#undef RESET_LAYER_FILE
}

std::vector<state_list::Entry> layer_state()
{
    std::vector<state_list::Entry> all;
#define TAKE_LAYER_FILE(file) file##_state(all);
    LAYER_STATE_FILES(TAKE_LAYER_FILE)
#undef TAKE_LAYER_FILE
    return all;
}

}  // namespace layer
