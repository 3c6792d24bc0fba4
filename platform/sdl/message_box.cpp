// The start-up message box over SDL; standard error where nothing can be shown.
#include "platform/sdl/layer.h"

#include <cstdio>

int MessageBoxA(HWND, LPCSTR lpText, LPCSTR lpCaption, UINT)
{
    const char *text = lpText != nullptr ? lpText : "";
    const char *caption = lpCaption != nullptr ? lpCaption : "";
    LAYER_NOTE("MessageBoxA", caption, layer::trace::what(text));
    layer::trace::seam_message_box(caption, text);
    const bool shown =
        layer::start_video() && !layer::no_display() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr) == 0;
    if (!shown)
        fprintf(stderr, "%s: %s\n", caption, text);
    return 1;
}
