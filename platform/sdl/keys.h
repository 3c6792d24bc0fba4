// SDL key events as the key messages of the game's window.
#ifndef BLOKFALL_PLATFORM_SDL_KEYS_H
#define BLOKFALL_PLATFORM_SDL_KEYS_H

#include "platform/win32.h"

#include <SDL.h>

namespace layer {

struct KeyMessage {
    UINT message;  // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP
    WPARAM vk;
    LPARAM lParam;  // repeat count 1; bit 29 Alt held; bit 30 key was down; bit 31 released
};

// The virtual-key code of an SDL key with the modifiers held; 0 when it has none.
UINT virtual_key(SDL_Keycode sym, Uint16 mod);
// False for keys without a virtual-key code.
bool key_message(const SDL_KeyboardEvent &e, KeyMessage *out);

}  // namespace layer

#endif
