// The message box over SDL; its line always goes to standard error first.
#include "platform/backend.h"
#include "platform/desktop/video.h"

#include <SDL.h>

#include <cstdio>

namespace backend {

void show_message(const char *caption, const char *text)
{
    fprintf(stderr, "%s: %s\n", caption, text);
    if (start_display() && !layer::no_display())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr);
}

}  // namespace backend
