// The backend's key events as the key messages of the game's window (keys.cpp).
#ifndef BLOKFALL_PLATFORM_LAYER_KEYS_H
#define BLOKFALL_PLATFORM_LAYER_KEYS_H

#include "platform/backend.h"
#include "platform/layer/win32_extra.h"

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

// Every key event becomes a key message: the game takes any key it has no command for
// as a frame step. Alt, F10 and keys held with Alt are the system's keys.
KeyMessage key_message(const backend::Event &key);

}  // namespace layer

#endif
