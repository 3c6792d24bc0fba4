// SDL key events as the key messages of the game's window.
#ifndef BLOKFALL_PLATFORM_LAYER_KEYS_H
#define BLOKFALL_PLATFORM_LAYER_KEYS_H

#include "platform/layer/win32_extra.h"

#include <SDL.h>

namespace layer {

// A key message's lParam besides its repeat count of 1.
constexpr LPARAM KEY_ALT_HELD = (LPARAM)KF_ALTDOWN << 16;
constexpr LPARAM KEY_WAS_DOWN = (LPARAM)1 << 30;
constexpr LPARAM KEY_RELEASED = (LPARAM)1 << 31;

struct KeyMessage {
    UINT message;  // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP
    WPARAM vk;
    LPARAM lParam;
};

// The virtual-key code of an SDL key with the modifiers held. A key the table does not
// know gets one of the OEM-specific codes, the same one at every press (keys.cpp says why).
UINT virtual_key(const SDL_Keysym &key);
// Every key event becomes a key message: the game takes any key it has no command for
// as a frame step.
KeyMessage key_message(const SDL_KeyboardEvent &e);

}  // namespace layer

#endif
