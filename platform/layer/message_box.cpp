// The game's message box: the backend shows it, and writes its line to standard error
// as well, so that a player who started the game from a terminal, or where no box can
// be shown, still reads it.
#include "platform/backend.h"
#include "platform/layer/layer.h"

int layer::win32::MessageBoxA(HWND, LPCSTR lpText, LPCSTR lpCaption, UINT)
{
    const char *text = lpText != nullptr ? lpText : "";
    const char *caption = lpCaption != nullptr ? lpCaption : "";
    backend::show_message(caption, text);
    return 1;
}
