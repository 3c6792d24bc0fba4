// Every variable of render/ and their reset.
#include "render/state.h"

#include <cstring>

// Expands one list into both definitions and resets, so the two share their start values.
#define DEFINE_RENDER_VARIABLE(type, name, dims, start) type name dims = start;
RENDER_STATE(DEFINE_RENDER_VARIABLE)

void reset_render_state()
{
// Arrays cannot be assigned, hence memcpy; the braces give each fresh its own scope.
#define RESET_RENDER_VARIABLE(type, name, dims, start) \
    {                                                  \
        type fresh dims = start;                       \
        std::memcpy(&name, &fresh, sizeof name);       \
    }
    RENDER_STATE(RESET_RENDER_VARIABLE)
}
