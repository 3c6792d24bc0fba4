// The reset and table of the desktop's files that both backends use, from their lists.
#include "platform/desktop/state.h"

namespace desktop {

void reset_desktop_shared_state()
{
#define RESET_DESKTOP_FILE(file) reset_##file##_state();
    DESKTOP_SHARED_STATE_FILES(RESET_DESKTOP_FILE)
#undef RESET_DESKTOP_FILE
}

std::vector<state_list::Entry> desktop_shared_state()
{
    std::vector<state_list::Entry> all;
#define TAKE_DESKTOP_FILE(file) file##_state(all);
    DESKTOP_SHARED_STATE_FILES(TAKE_DESKTOP_FILE)
#undef TAKE_DESKTOP_FILE
    return all;
}

}  // namespace desktop
