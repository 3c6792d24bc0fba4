// The start-up messages, pointed at and never copied.
#include "errors/messages.h"

#include <cstddef>
#include <cstring>

// Holds one pending message pointer and the fixed texts it can point at; the setter replaces the
// pointer, and the reset restores it from the list's start value.
#define DEFINE_ERRORS_VARIABLE(type, name, dims, start) type name dims = start;
ERRORS_STATE(DEFINE_ERRORS_VARIABLE)

void set_error_message(const char *message)
{
    // Only the address is kept, so the text must outlive its use.
    ErrStr = message;
}

void reset_errors_state()
{
// Copies bytes from a fresh variable because an array, unlike a scalar, cannot be assigned.
#define RESET_ERRORS_VARIABLE(type, name, dims, start) \
    {                                                  \
        type fresh dims = start;                       \
        std::memcpy(&name, &fresh, sizeof name);       \
    }
    ERRORS_STATE(RESET_ERRORS_VARIABLE)
}

// Const would make these names local to this file without the header's extern declarations.
const char *const Err_Reg_Class = "Error Registering Window Class";
const char *const Err_Create_Win = "Error Creating Window";
const char *const Err_DirectDrawCreate = "DirectDrawCreate FAILED";
const char *const Err_Coop = "SetCooperativeLevel FAILED";
const char *const Err_DispMode = "Error Setting Display Mode";
const char *const Err_CreateSurf = "CreateSurface FAILED";
const char *const Err_GetBack = "Error Retrieving Back Buffer";
const char *const Err_Clipper = "Error Setting Clipper";
const char *const Err_Hiscore_File = "Hiscore file Error";
const char *const Err_LoadImage = "Error Loading Image";
const char *const Err_Save_Hiscores = "Error Saving hiscores.txt";
