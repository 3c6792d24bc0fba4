// The shipped program's boundary: each Windows call straight to the layer.
#include "platform/layer/calls.h"

BOUNDARY_FUNCTIONS(DIRECT_FUNCTION)
BOUNDARY_METHODS(DIRECT_METHOD)
BOUNDARY_PRESENTS(DIRECT_METHOD)
