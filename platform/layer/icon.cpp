// The program's icon: LoadIconA. Its pixels are the backend's, compiled into it, as
// Windows takes them from the program's own resources.
#include "platform/layer/icon.h"

#include "platform/layer/calls.h"

namespace {

// What LoadIconA hands out for resource 1; the class only stores it.
int program_icon_tag;

}  // namespace

namespace layer {

bool is_program_icon(HICON icon)
{
    return icon != nullptr && icon == (HICON)&program_icon_tag;
}

}  // namespace layer

HICON layer::win32::LoadIconA(HINSTANCE, LPCSTR lpIconName)
{
    return lpIconName == MAKEINTRESOURCEA(1) ? (HICON)&program_icon_tag : nullptr;
}
