// Every variable of app/ and their reset.
#include "app/state.h"

#include <cstring>

// Expands the variable list twice: into definitions, then into a reset that copies bytes from a
// fresh start value, which works for arrays too.
#define DEFINE_APP_VARIABLE(type, name, dims, start) type name dims = start;
APP_STATE(DEFINE_APP_VARIABLE)

void reset_app_state()
{
#define RESET_APP_VARIABLE(type, name, dims, start) \
    {                                               \
        type fresh dims = start;                    \
        std::memcpy(&name, &fresh, sizeof name);    \
    }
    APP_STATE(RESET_APP_VARIABLE)
}
