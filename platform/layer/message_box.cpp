// The game's message box over SDL. Its line goes to standard error as well, so
// that a player who started the game from a terminal, or where no box can be
// shown, still reads it.
#include "platform/layer/layer.h"

#include <cstdio>

int layer::win32::MessageBoxA(HWND, LPCSTR lpText, LPCSTR lpCaption, UINT)
{
    const char *text = lpText != nullptr ? lpText : "";
    const char *caption = lpCaption != nullptr ? lpCaption : "";
    layer::trace::seam_message_box(caption, text);
    fprintf(stderr, "%s: %s\n", caption, text);
    if (layer::start_video() && !layer::no_display())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr);
    return 1;
}
