// The seam's reset and table, collected from its files' lists.
#include "platform/seam/state.h"

namespace seam {

void reset_seam_state()
{
#define RESET_SEAM_FILE(file) reset_##file##_state();
    SEAM_STATE_FILES(RESET_SEAM_FILE)
#undef RESET_SEAM_FILE
}

std::vector<state_list::Entry> seam_state()
{
    std::vector<state_list::Entry> all;
#define TAKE_SEAM_FILE(file) file##_state(all);
    SEAM_STATE_FILES(TAKE_SEAM_FILE)
#undef TAKE_SEAM_FILE
    return all;
}

}  // namespace seam
