// The Windows part's reset and table, collected from its files' lists.
#include "platform/layer/state.h"

namespace layer {

STATE_OF_PART(reset_layer_state, layer_state, LAYER_STATE_FILES)

}  // namespace layer
