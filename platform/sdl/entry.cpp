// The program's entry on Linux: the game's WinMain, then the layer gives back SDL.
#include "platform/sdl/layer.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
int instance_tag;
char empty_command_line[1] = "";
}  // namespace

int main()
{
#ifdef __GLIBC__
    // Each mode switch frees and makes surfaces of a megabyte or more. glibc would
    // raise its threshold for handing such blocks back at the first free and keep
    // them after; a fixed one gives them back, so resident memory falls again.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    const int code = WinMain((HINSTANCE)&instance_tag, nullptr, empty_command_line, SW_SHOWNORMAL);
    layer::stop();
    return code;
}
