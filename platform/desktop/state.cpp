// The desktop backend's reset and table, collected from its files' lists.
#include "platform/desktop/state.h"

namespace desktop {

void reset_desktop_state()
{
#define RESET_DESKTOP_FILE(file) reset_##file##_state();
    DESKTOP_BACKEND_STATE_FILES(RESET_DESKTOP_FILE)
#undef RESET_DESKTOP_FILE
    reset_desktop_shared_state();
}

std::vector<state_list::Entry> desktop_state()
{
    std::vector<state_list::Entry> all;
#define TAKE_DESKTOP_FILE(file) file##_state(all);
    DESKTOP_BACKEND_STATE_FILES(TAKE_DESKTOP_FILE)
#undef TAKE_DESKTOP_FILE
    for (const state_list::Entry &e : desktop_shared_state())
        all.push_back(e);
    return all;
}

std::vector<state_list::Entry> desktop_kept()
{
    std::vector<state_list::Entry> all;
#define TAKE_DESKTOP_KEPT(file) file##_kept(all);
    DESKTOP_KEPT_FILES(TAKE_DESKTOP_KEPT)
#undef TAKE_DESKTOP_KEPT
    return all;
}

}  // namespace desktop
