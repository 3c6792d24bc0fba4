// The reset and table of the desktop's files that both backends use, from their lists.
#include "platform/desktop/state.h"

namespace desktop {

STATE_OF_PART(reset_desktop_shared_state, desktop_shared_state, DESKTOP_SHARED_STATE_FILES)

}  // namespace desktop
