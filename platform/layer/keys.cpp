// Key events as Windows' key messages: which message, and the lParam bits.
#include "platform/layer/keys.h"

namespace layer {

KeyMessage key_message(const backend::Event &key)
{
    const UINT vk = key.vk;
    const bool is_alt = vk == VK_MENU;
    const bool alt_held = key.alt || (is_alt && key.on);
    const bool sys = alt_held || is_alt || vk == VK_F10;
    KeyMessage out;
    out.vk = vk;
    out.lParam = 1 | (alt_held ? KEY_ALT_HELD : 0);
    if (key.on) {
        out.message = sys ? WM_SYSKEYDOWN : WM_KEYDOWN;
        if (key.repeat)
            out.lParam |= KEY_WAS_DOWN;
    } else {
        out.message = sys ? WM_SYSKEYUP : WM_KEYUP;
        out.lParam |= KEY_WAS_DOWN | KEY_RELEASED;
    }
    return out;
}

}  // namespace layer
