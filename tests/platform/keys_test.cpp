// The key table: SDL keys and modifiers to key messages and virtual-key codes.
#include "platform/sdl/keys.h"

#include <gtest/gtest.h>

namespace {

constexpr LPARAM ALT = (LPARAM)1 << 29, WAS_DOWN = (LPARAM)1 << 30, UP = (LPARAM)1 << 31;

struct KeyCase {
    SDL_Keycode sym;
    Uint16 mod;
    UINT message;
    WPARAM vk;
};

SDL_KeyboardEvent event(SDL_Keycode sym, Uint16 mod, bool down, bool repeat = false) {
    SDL_KeyboardEvent e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.repeat = repeat ? 1 : 0;
    e.keysym.sym = sym;
    e.keysym.mod = mod;
    return e;
}

TEST(Keys, KeyDownTable) {
    const KeyCase cases[] = {
        {SDLK_a, KMOD_NONE, WM_KEYDOWN, 'A'},
        {SDLK_a, KMOD_LSHIFT, WM_KEYDOWN, 'A'},
        {SDLK_z, KMOD_CAPS, WM_KEYDOWN, 'Z'},
        {SDLK_m, KMOD_LCTRL, WM_KEYDOWN, 'M'},
        {SDLK_0, KMOD_NONE, WM_KEYDOWN, '0'},
        {SDLK_9, KMOD_NONE, WM_KEYDOWN, '9'},
        {SDLK_KP_0, KMOD_NUM, WM_KEYDOWN, 96},
        {SDLK_KP_5, KMOD_NUM, WM_KEYDOWN, 101},
        {SDLK_KP_9, KMOD_NUM, WM_KEYDOWN, 105},
        {SDLK_KP_8, KMOD_NONE, WM_KEYDOWN, VK_UP},
        {SDLK_KP_PERIOD, KMOD_NUM, WM_KEYDOWN, 110},
        {SDLK_KP_PERIOD, KMOD_NONE, WM_KEYDOWN, VK_DELETE},
        {SDLK_KP_PLUS, KMOD_NONE, WM_KEYDOWN, VK_ADD},
        {SDLK_KP_MINUS, KMOD_NUM, WM_KEYDOWN, VK_SUBTRACT},
        {SDLK_KP_MULTIPLY, KMOD_NONE, WM_KEYDOWN, 106},
        {SDLK_KP_DIVIDE, KMOD_NONE, WM_KEYDOWN, 111},
        {SDLK_KP_ENTER, KMOD_NONE, WM_KEYDOWN, VK_RETURN},
        {SDLK_EQUALS, KMOD_NONE, WM_KEYDOWN, VK_OEM_PLUS},
        {SDLK_EQUALS, KMOD_LSHIFT, WM_KEYDOWN, VK_OEM_PLUS},
        {SDLK_PLUS, KMOD_NONE, WM_KEYDOWN, VK_OEM_PLUS},
        {SDLK_MINUS, KMOD_NONE, WM_KEYDOWN, VK_OEM_MINUS},
        {SDLK_SEMICOLON, KMOD_NONE, WM_KEYDOWN, 186},
        {SDLK_COMMA, KMOD_NONE, WM_KEYDOWN, 188},
        {SDLK_PERIOD, KMOD_NONE, WM_KEYDOWN, 190},
        {SDLK_SLASH, KMOD_NONE, WM_KEYDOWN, 191},
        {SDLK_BACKQUOTE, KMOD_NONE, WM_KEYDOWN, 192},
        {SDLK_LEFTBRACKET, KMOD_NONE, WM_KEYDOWN, 219},
        {SDLK_BACKSLASH, KMOD_NONE, WM_KEYDOWN, 220},
        {SDLK_RIGHTBRACKET, KMOD_NONE, WM_KEYDOWN, 221},
        {SDLK_QUOTE, KMOD_NONE, WM_KEYDOWN, 222},
        {SDLK_LEFT, KMOD_NONE, WM_KEYDOWN, VK_LEFT},
        {SDLK_UP, KMOD_NONE, WM_KEYDOWN, VK_UP},
        {SDLK_RIGHT, KMOD_NONE, WM_KEYDOWN, VK_RIGHT},
        {SDLK_DOWN, KMOD_NONE, WM_KEYDOWN, VK_DOWN},
        {SDLK_INSERT, KMOD_NONE, WM_KEYDOWN, 45},
        {SDLK_DELETE, KMOD_NONE, WM_KEYDOWN, VK_DELETE},
        {SDLK_HOME, KMOD_NONE, WM_KEYDOWN, 36},
        {SDLK_END, KMOD_NONE, WM_KEYDOWN, 35},
        {SDLK_PAGEUP, KMOD_NONE, WM_KEYDOWN, 33},
        {SDLK_PAGEDOWN, KMOD_NONE, WM_KEYDOWN, 34},
        {SDLK_ESCAPE, KMOD_NONE, WM_KEYDOWN, VK_ESCAPE},
        {SDLK_BACKSPACE, KMOD_NONE, WM_KEYDOWN, VK_BACK},
        {SDLK_TAB, KMOD_NONE, WM_KEYDOWN, 9},
        {SDLK_RETURN, KMOD_NONE, WM_KEYDOWN, VK_RETURN},
        {SDLK_PAUSE, KMOD_NONE, WM_KEYDOWN, VK_PAUSE},
        {SDLK_SPACE, KMOD_NONE, WM_KEYDOWN, VK_SPACE},
        {SDLK_F1, KMOD_NONE, WM_KEYDOWN, 112},
        {SDLK_F4, KMOD_NONE, WM_KEYDOWN, VK_F4},
        {SDLK_F12, KMOD_NONE, WM_KEYDOWN, 123},
        {SDLK_LSHIFT, KMOD_LSHIFT, WM_KEYDOWN, 16},
        {SDLK_RSHIFT, KMOD_RSHIFT, WM_KEYDOWN, 16},
        {SDLK_LCTRL, KMOD_LCTRL, WM_KEYDOWN, 17},
        {SDLK_RCTRL, KMOD_RCTRL, WM_KEYDOWN, 17},
        // the system keys
        {SDLK_F10, KMOD_NONE, WM_SYSKEYDOWN, VK_F10},
        {SDLK_LALT, KMOD_LALT, WM_SYSKEYDOWN, VK_MENU},
        {SDLK_RALT, KMOD_NONE, WM_SYSKEYDOWN, VK_MENU},
        {SDLK_F4, KMOD_LALT, WM_SYSKEYDOWN, VK_F4},
        {SDLK_RETURN, KMOD_RALT, WM_SYSKEYDOWN, VK_RETURN},
        {SDLK_a, KMOD_LALT, WM_SYSKEYDOWN, 'A'},
        {SDLK_ESCAPE, KMOD_LALT | KMOD_LSHIFT, WM_SYSKEYDOWN, VK_ESCAPE},
    };
    for (const KeyCase &c : cases) {
        layer::KeyMessage k;
        ASSERT_TRUE(layer::key_message(event(c.sym, c.mod, true), &k)) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(k.message, c.message) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
        EXPECT_EQ(k.vk, c.vk) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
        EXPECT_EQ((k.lParam & ALT) != 0, (c.mod & KMOD_ALT) != 0 || c.vk == VK_MENU)
            << SDL_GetKeyName(c.sym);
    }
}

TEST(Keys, ReleasesRepeatsAndKeysWithoutACode) {
    layer::KeyMessage k;
    ASSERT_TRUE(layer::key_message(event(SDLK_LEFT, KMOD_NONE, false), &k));
    EXPECT_EQ(k.message, (UINT)WM_KEYUP);
    EXPECT_EQ(k.lParam, 1 | WAS_DOWN | UP);
    ASSERT_TRUE(layer::key_message(event(SDLK_x, KMOD_LALT, false), &k));
    EXPECT_EQ(k.message, (UINT)WM_SYSKEYUP);
    ASSERT_TRUE(layer::key_message(event(SDLK_LALT, KMOD_NONE, false), &k));
    EXPECT_EQ(k.message, (UINT)WM_SYSKEYUP) << "the Alt key's own release";
    ASSERT_TRUE(layer::key_message(event(SDLK_DOWN, KMOD_NONE, true, true), &k));
    EXPECT_EQ(k.message, (UINT)WM_KEYDOWN) << "auto-repeat comes as key-downs";
    EXPECT_EQ(k.lParam, 1 | WAS_DOWN);
    ASSERT_TRUE(layer::key_message(event(SDLK_DOWN, KMOD_NONE, true), &k));
    EXPECT_EQ(k.lParam, 1);
    EXPECT_FALSE(layer::key_message(event(SDLK_AUDIOPLAY, KMOD_NONE, true), &k));
    EXPECT_FALSE(layer::key_message(event(SDLK_UNKNOWN, KMOD_NONE, true), &k));
}

}  // namespace
