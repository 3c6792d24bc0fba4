// The key table: the browser's key positions to Windows virtual-key codes.
// Letters and the main digits go by the character they type, so the layout
// decides as it does for Windows; the keypad by Num Lock, which `key` tells.
#include "platform/browser/key_codes.h"

#include <cstring>

namespace {

struct KeyEntry {
    const char *code;
    unsigned vk;
    unsigned vk_num_lock_off;  // keypad keys without Num Lock; 0: the same as vk
};

constexpr KeyEntry key_table[] = {
    // keypad: digit with Num Lock, the navigation key without
    {"Numpad0", 0x60, 0x2D},
    {"Numpad1", 0x61, 0x23},
    {"Numpad2", 0x62, 0x28},
    {"Numpad3", 0x63, 0x22},
    {"Numpad4", 0x64, 0x25},
    {"Numpad5", 0x65, 0x0C},
    {"Numpad6", 0x66, 0x27},
    {"Numpad7", 0x67, 0x24},
    {"Numpad8", 0x68, 0x26},
    {"Numpad9", 0x69, 0x21},
    {"NumpadDecimal", 0x6E, 0x2E},
    {"NumpadMultiply", 0x6A, 0},
    {"NumpadAdd", 0x6B, 0},
    {"NumpadSubtract", 0x6D, 0},
    {"NumpadDivide", 0x6F, 0},
    {"NumpadEnter", 0x0D, 0},
    // punctuation of the main keyboard: the OEM codes
    {"Semicolon", 0xBA, 0},
    {"Equal", 0xBB, 0},
    {"Comma", 0xBC, 0},
    {"Minus", 0xBD, 0},
    {"Period", 0xBE, 0},
    {"Slash", 0xBF, 0},
    {"Backquote", 0xC0, 0},
    {"BracketLeft", 0xDB, 0},
    {"Backslash", 0xDC, 0},
    {"BracketRight", 0xDD, 0},
    {"Quote", 0xDE, 0},
    {"IntlBackslash", 0xE2, 0},
    // editing and moving
    {"Backspace", 0x08, 0},
    {"Tab", 0x09, 0},
    {"Enter", 0x0D, 0},
    {"Pause", 0x13, 0},
    {"CapsLock", 0x14, 0},
    {"Escape", 0x1B, 0},
    {"Space", 0x20, 0},
    {"PageUp", 0x21, 0},
    {"PageDown", 0x22, 0},
    {"End", 0x23, 0},
    {"Home", 0x24, 0},
    {"ArrowLeft", 0x25, 0},
    {"ArrowUp", 0x26, 0},
    {"ArrowRight", 0x27, 0},
    {"ArrowDown", 0x28, 0},
    {"PrintScreen", 0x2C, 0},
    {"Insert", 0x2D, 0},
    {"Delete", 0x2E, 0},
    {"NumLock", 0x90, 0},
    {"ScrollLock", 0x91, 0},
    {"ContextMenu", 0x5D, 0},
    // function keys
    {"F1", 0x70, 0},
    {"F2", 0x71, 0},
    {"F3", 0x72, 0},
    {"F4", 0x73, 0},
    {"F5", 0x74, 0},
    {"F6", 0x75, 0},
    {"F7", 0x76, 0},
    {"F8", 0x77, 0},
    {"F9", 0x78, 0},
    {"F10", 0x79, 0},
    {"F11", 0x7A, 0},
    {"F12", 0x7B, 0},
    // the modifier keys themselves: left and right alike, as key messages give them
    {"ShiftLeft", 0x10, 0},
    {"ShiftRight", 0x10, 0},
    {"ControlLeft", 0x11, 0},
    {"ControlRight", 0x11, 0},
    {"AltLeft", 0x12, 0},
    {"AltRight", 0x12, 0},
};

// A key that types one letter or digit of the plain alphabet, or the plus or
// the minus, whose OEM codes Windows gives to the key that types them.
unsigned typed_character(const char *key)
{
    if (key[0] == 0 || key[1] != 0)
        return 0;
    const char c = key[0];
    if (c >= 'a' && c <= 'z')
        return (unsigned)(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return (unsigned)c;
    if (c == '+')
        return 0xBB;
    if (c == '-')
        return 0xBD;
    return 0;
}

// Where the layout types something else (another alphabet), the key's place.
unsigned letter_or_digit_at(const char *code)
{
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == 0)
        return (unsigned)code[3];
    if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == 0)
        return (unsigned)code[5];
    return 0;
}

// A keypad key with Num Lock off names its navigation (`key` "Home", "End", ...).
bool num_lock_off(const char *key)
{
    return std::strlen(key) > 1 && std::strcmp(key, "Enter") != 0;
}

}  // namespace

namespace browser {

unsigned virtual_key(const char *key, const char *code)
{
    // The keypad's digits type digits too: the table tells them apart.
    if (std::strncmp(code, "Numpad", 6) != 0) {
        if (const unsigned vk = typed_character(key))
            return vk;
    }
    if (const unsigned vk = letter_or_digit_at(code))
        return vk;
    for (const KeyEntry &entry : key_table) {
        if (std::strcmp(entry.code, code) != 0)
            continue;
        if (entry.vk_num_lock_off != 0 && num_lock_off(key))
            return entry.vk_num_lock_off;
        return entry.vk;
    }
    // A browser that cannot place a key leaves its code empty (Pause, on a keyboard it
    // has no layout for): a named key's name is its code's.
    if (code[0] == 0 && std::strlen(key) > 1)
        for (const KeyEntry &entry : key_table)
            if (std::strcmp(entry.code, key) == 0)
                return entry.vk;
    return 0;
}

}  // namespace browser
