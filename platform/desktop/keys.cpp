// The key table: SDL keys to Windows virtual-key codes.
#include "platform/desktop/keys.h"

namespace {

struct KeyEntry {
    SDL_Keycode sym;
    unsigned vk;
    unsigned vk_num_lock_off;  // keypad keys without Num Lock; 0: the same as vk
};

// Letters and the main digits by the character they type, so the layout decides
// as it does for Windows; the keypad by Num Lock.
constexpr KeyEntry key_table[] = {
    {SDLK_a, 'A', 0},
    {SDLK_b, 'B', 0},
    {SDLK_c, 'C', 0},
    {SDLK_d, 'D', 0},
    {SDLK_e, 'E', 0},
    {SDLK_f, 'F', 0},
    {SDLK_g, 'G', 0},
    {SDLK_h, 'H', 0},
    {SDLK_i, 'I', 0},
    {SDLK_j, 'J', 0},
    {SDLK_k, 'K', 0},
    {SDLK_l, 'L', 0},
    {SDLK_m, 'M', 0},
    {SDLK_n, 'N', 0},
    {SDLK_o, 'O', 0},
    {SDLK_p, 'P', 0},
    {SDLK_q, 'Q', 0},
    {SDLK_r, 'R', 0},
    {SDLK_s, 'S', 0},
    {SDLK_t, 'T', 0},
    {SDLK_u, 'U', 0},
    {SDLK_v, 'V', 0},
    {SDLK_w, 'W', 0},
    {SDLK_x, 'X', 0},
    {SDLK_y, 'Y', 0},
    {SDLK_z, 'Z', 0},
    {SDLK_0, '0', 0},
    {SDLK_1, '1', 0},
    {SDLK_2, '2', 0},
    {SDLK_3, '3', 0},
    {SDLK_4, '4', 0},
    {SDLK_5, '5', 0},
    {SDLK_6, '6', 0},
    {SDLK_7, '7', 0},
    {SDLK_8, '8', 0},
    {SDLK_9, '9', 0},
    // keypad: digit with Num Lock, the navigation key without
    {SDLK_KP_0, 0x60, 0x2D},
    {SDLK_KP_1, 0x61, 0x23},
    {SDLK_KP_2, 0x62, 0x28},
    {SDLK_KP_3, 0x63, 0x22},
    {SDLK_KP_4, 0x64, 0x25},
    {SDLK_KP_5, 0x65, 0x0C},
    {SDLK_KP_6, 0x66, 0x27},
    {SDLK_KP_7, 0x67, 0x24},
    {SDLK_KP_8, 0x68, 0x26},
    {SDLK_KP_9, 0x69, 0x21},
    {SDLK_KP_PERIOD, 0x6E, 0x2E},
    {SDLK_KP_MULTIPLY, 0x6A, 0},
    {SDLK_KP_PLUS, 0x6B, 0},
    {SDLK_KP_MINUS, 0x6D, 0},
    {SDLK_KP_DIVIDE, 0x6F, 0},
    {SDLK_KP_ENTER, 0x0D, 0},
    // punctuation of the main keyboard: the OEM codes
    {SDLK_SEMICOLON, 0xBA, 0},
    {SDLK_EQUALS, 0xBB, 0},
    {SDLK_PLUS, 0xBB, 0},
    {SDLK_COMMA, 0xBC, 0},
    {SDLK_MINUS, 0xBD, 0},
    {SDLK_PERIOD, 0xBE, 0},
    {SDLK_SLASH, 0xBF, 0},
    {SDLK_BACKQUOTE, 0xC0, 0},
    {SDLK_LEFTBRACKET, 0xDB, 0},
    {SDLK_BACKSLASH, 0xDC, 0},
    {SDLK_RIGHTBRACKET, 0xDD, 0},
    {SDLK_QUOTE, 0xDE, 0},
    {SDLK_LESS, 0xE2, 0},
    // editing and moving
    {SDLK_BACKSPACE, 0x08, 0},
    {SDLK_TAB, 0x09, 0},
    {SDLK_RETURN, 0x0D, 0},
    {SDLK_PAUSE, 0x13, 0},
    {SDLK_CAPSLOCK, 0x14, 0},
    {SDLK_ESCAPE, 0x1B, 0},
    {SDLK_SPACE, 0x20, 0},
    {SDLK_PAGEUP, 0x21, 0},
    {SDLK_PAGEDOWN, 0x22, 0},
    {SDLK_END, 0x23, 0},
    {SDLK_HOME, 0x24, 0},
    {SDLK_LEFT, 0x25, 0},
    {SDLK_UP, 0x26, 0},
    {SDLK_RIGHT, 0x27, 0},
    {SDLK_DOWN, 0x28, 0},
    {SDLK_PRINTSCREEN, 0x2C, 0},
    {SDLK_INSERT, 0x2D, 0},
    {SDLK_DELETE, 0x2E, 0},
    {SDLK_NUMLOCKCLEAR, 0x90, 0},
    {SDLK_SCROLLLOCK, 0x91, 0},
    {SDLK_APPLICATION, 0x5D, 0},
    // function keys
    {SDLK_F1, 0x70, 0},
    {SDLK_F2, 0x71, 0},
    {SDLK_F3, 0x72, 0},
    {SDLK_F4, 0x73, 0},
    {SDLK_F5, 0x74, 0},
    {SDLK_F6, 0x75, 0},
    {SDLK_F7, 0x76, 0},
    {SDLK_F8, 0x77, 0},
    {SDLK_F9, 0x78, 0},
    {SDLK_F10, 0x79, 0},
    {SDLK_F11, 0x7A, 0},
    {SDLK_F12, 0x7B, 0},
    // the modifier keys themselves: left and right alike, as key messages give them
    {SDLK_LSHIFT, 0x10, 0},
    {SDLK_RSHIFT, 0x10, 0},
    {SDLK_LCTRL, 0x11, 0},
    {SDLK_RCTRL, 0x11, 0},
    {SDLK_LALT, 0x12, 0},
    {SDLK_RALT, 0x12, 0},
    {SDLK_LGUI, 0x5B, 0},
    {SDLK_RGUI, 0x5C, 0},
};

// The codes of the keys the table does not know (letters of other layouts, keypad =,
// media keys): Windows leaves 0x92-0x96 and 0xE9-0xF5 to keyboard makers' own keys,
// no command of the game tests one, and all lie above 127, so name entry never takes
// one for a letter. A key keeps its code by where it sits (its scancode).
constexpr unsigned oem_codes[] = {0x92,
                                  0x93,
                                  0x94,
                                  0x95,
                                  0x96,
                                  0xE9,
                                  0xEA,
                                  0xEB,
                                  0xEC,
                                  0xED,
                                  0xEE,
                                  0xEF,
                                  0xF0,
                                  0xF1,
                                  0xF2,
                                  0xF3,
                                  0xF4,
                                  0xF5};
constexpr int OEM_CODES = (int)(sizeof oem_codes / sizeof oem_codes[0]);

}  // namespace

namespace desktop {

unsigned virtual_key(const SDL_Keysym &key)
{
    for (const KeyEntry &k : key_table)
        if (k.sym == key.sym)
            return (k.vk_num_lock_off != 0 && !(key.mod & KMOD_NUM)) ? k.vk_num_lock_off : k.vk;
    return oem_codes[(unsigned)key.scancode % OEM_CODES];
}

backend::Event key_event(const SDL_KeyboardEvent &e)
{
    backend::Event out{};
    out.kind = backend::EventKind::key;
    out.vk = virtual_key(e.keysym);
    out.on = e.type == SDL_KEYDOWN;
    out.repeat = e.repeat != 0;
    out.alt = (e.keysym.mod & KMOD_ALT) != 0;
    return out;
}

}  // namespace desktop
