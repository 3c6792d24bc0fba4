// The start-up messages, pointed at and never copied.
#include "errors/messages.h"

#include <cstddef>

const char *ErrStr = NULL;

void reset_errors_state()
{
    ErrStr = NULL;
}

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
