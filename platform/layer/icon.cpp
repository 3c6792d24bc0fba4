// The program's icon: LoadIconA. Its pixels are the backend's, compiled into it, as
// Windows takes them from the program's own resources.
#include "platform/layer/icon.h"

#include "platform/layer/calls.h"
#include "platform/state_list.h"

namespace {

// What LoadIconA hands out for resource 1; the class only stores it.
#define ICON_STATE(X) X(int, program_icon_tag, , 0)
ICON_STATE(STATE_DEFINE)

}  // namespace

namespace layer {

STATE_OF_FILE(icon, ICON_STATE)

bool is_program_icon(HICON icon)
{
    return icon != nullptr && icon == (HICON)&program_icon_tag;
}

}  // namespace layer

HICON layer::win32::LoadIconA(HINSTANCE, LPCSTR lpIconName)
{
    return lpIconName == MAKEINTRESOURCEA(1) ? (HICON)&program_icon_tag : nullptr;
}
