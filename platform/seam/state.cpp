// The seam's reset and table, collected from its files' lists.
#include "platform/seam/state.h"

namespace seam {

STATE_OF_PART(reset_seam_state, seam_state, SEAM_STATE_FILES)

}  // namespace seam
