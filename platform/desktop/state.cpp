// The desktop backend's reset and table, collected from its files' lists.
#include "platform/desktop/state.h"

namespace desktop {

namespace {

STATE_OF_PART(reset_backend_only_state, backend_only_state, DESKTOP_BACKEND_STATE_FILES)

}  // namespace

// Comes last in stop_display: close_window and the test of video_up still read the values this
// puts back.
void reset_desktop_state()
{
    reset_backend_only_state();
    reset_desktop_shared_state();
}

std::vector<state_list::Entry> desktop_state()
{
    std::vector<state_list::Entry> all = backend_only_state();
    for (const state_list::Entry &e : desktop_shared_state())
        all.push_back(e);
    return all;
}

std::vector<state_list::Entry> desktop_kept()
{
    std::vector<state_list::Entry> all;
// For video this makes video_kept(all); each call is handed the same vector, in the order of
// DESKTOP_KEPT_FILES, and reset_desktop_state touches none of these lists.
#define TAKE_DESKTOP_KEPT(file) file##_kept(all);
    DESKTOP_KEPT_FILES(TAKE_DESKTOP_KEPT)
#undef TAKE_DESKTOP_KEPT
    return all;
}

}  // namespace desktop
