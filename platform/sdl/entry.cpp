// The program's entry on Linux: the game's WinMain, then the layer gives back SDL.
#include "platform/sdl/layer.h"

namespace {
int instance_tag;
char empty_command_line[1] = "";
}  // namespace

int main()
{
    const int code = WinMain((HINSTANCE)&instance_tag, nullptr, empty_command_line, SW_SHOWNORMAL);
    layer::stop();
    return code;
}
