// The key table: SDL keys and modifiers to key messages and virtual-key codes, through
// both floors: the desktop backend's key event, then the layer's message of it.
#include "platform/desktop/keys.h"
#include "platform/layer/keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Flags in the lParam of a key message: bit 29 for Alt held, bit 30 for a key that was already
// down, bit 31 for a release. The low 16 bits hold the repeat count, which is the 1 in the values
// expected below. The cast comes before the shift so that bit 31 is shifted in the width of LPARAM
// and not of int.
constexpr LPARAM ALT = (LPARAM)1 << 29, WAS_DOWN = (LPARAM)1 << 30, UP = (LPARAM)1 << 31;

// One key-down: the SDL key and the modifiers held with it, then the message and the virtual-key
// code it must become.
struct KeyCase {
    SDL_Keycode sym;
    Uint16 mod;
    UINT message;
    WPARAM vk;
};

// Builds the event by hand, with no SDL window or queue. The fields not set here stay zero, and
// the scancode matters only to the tests of keys the table does not know, so it defaults to
// unknown.
SDL_KeyboardEvent event(SDL_Keycode sym, Uint16 mod, bool down, bool repeat = false,
                        SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN)
{
    SDL_KeyboardEvent e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.repeat = repeat ? 1 : 0;
    e.keysym.sym = sym;
    e.keysym.mod = mod;
    e.keysym.scancode = scancode;
    return e;
}

// Runs both translations in order, SDL event to backend event to key message, so a failure in a
// test below can come from either floor.
layer::KeyMessage message_of(const SDL_KeyboardEvent &e)
{
    return layer::key_message(desktop::key_event(e));
}

// The code names the key and not the character: a letter gives its capital with or without Shift
// or Caps Lock, and = gives VK_OEM_PLUS shifted or not. The keypad is the exception, as Num Lock
// chooses between a digit code, 96 plus the digit (keypad 5 gives 101), and the navigation key
// printed beside it (keypad 8 gives VK_UP).
TEST(Keys, KeyDownTable)
{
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
        const layer::KeyMessage k = message_of(event(c.sym, c.mod, true));
        EXPECT_EQ(k.message, c.message) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
        EXPECT_EQ(k.vk, c.vk) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
        // The Alt bit is expected when Alt is among the modifiers, and for the Alt key itself even
        // when SDL reports no modifier, as in the SDLK_RALT row. F10 alone is a system key without
        // the bit, so the bit cannot be derived from the message being WM_SYSKEYDOWN.
        EXPECT_EQ((k.lParam & ALT) != 0, (c.mod & KMOD_ALT) != 0 || c.vk == VK_MENU)
            << SDL_GetKeyName(c.sym);
    }
}

TEST(Keys, ReleasesAndRepeats)
{
    // A release carries both upper flags, since the key was down before it: 1 | WAS_DOWN | UP is
    // 0xC0000001.
    layer::KeyMessage k = message_of(event(SDLK_LEFT, KMOD_NONE, false));
    EXPECT_EQ(k.message, (UINT)WM_KEYUP);
    EXPECT_EQ(k.lParam, 1 | WAS_DOWN | UP);
    // Any key let go while Alt is held gives the system form of the release.
    k = message_of(event(SDLK_x, KMOD_LALT, false));
    EXPECT_EQ(k.message, (UINT)WM_SYSKEYUP);
    // The modifiers no longer include Alt when its own release arrives, so the system message has
    // to follow from the key.
    k = message_of(event(SDLK_LALT, KMOD_NONE, false));
    EXPECT_EQ(k.message, (UINT)WM_SYSKEYUP) << "the Alt key's own release";
    k = message_of(event(SDLK_DOWN, KMOD_NONE, true, true));
    EXPECT_EQ(k.message, (UINT)WM_KEYDOWN) << "auto-repeat comes as key-downs";
    EXPECT_EQ(k.lParam, 1 | WAS_DOWN);
    // The same key without the repeat flag must lose WAS_DOWN: the flag comes from the event, not
    // from the press just translated.
    k = message_of(event(SDLK_DOWN, KMOD_NONE, true));
    EXPECT_EQ(k.lParam, 1);
}

// True for the two ranges of OEM-specific codes accepted here, 0x92 to 0x96 and 0xE9 to 0xF5. An
// SDL key code passed straight through would fail for a with diaeresis (0xE4) and sharp s (0xDF),
// though e acute (0xE9) happens to lie in range.
bool oem_specific(WPARAM vk)
{
    return (vk >= 0x92 && vk <= 0x96) || (vk >= 0xE9 && vk <= 0xF5);
}

// Keys the table does not know still come as key messages, in the OEM-specific codes
// (none a command of the game, none a letter of a name), each key with the same code
// down, repeated and up, whatever the modifiers.
TEST(Keys, KeysTheTableDoesNotKnowComeWithOemSpecificCodes)
{
    // The scancode goes with the key code because some of these keys are told apart by little
    // else; the last case has neither and must still give a message.
    struct Unknown {
        const char *what;
        SDL_Keycode sym;
        SDL_Scancode scancode;
    } cases[] = {
        {"a with diaeresis (German)", 0xE4, SDL_SCANCODE_APOSTROPHE},
        {"sharp s (German)", 0xDF, SDL_SCANCODE_MINUS},
        {"e acute (French)", 0xE9, SDL_SCANCODE_2},
        {"ef (Russian)", 0x444, SDL_SCANCODE_A},
        {"keypad =", SDLK_KP_EQUALS, SDL_SCANCODE_KP_EQUALS},
        {"play", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY},
        {"Alt Gr", SDLK_MODE, SDL_SCANCODE_MODE},
        {"no key code at all", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN},
    };
    for (const Unknown &c : cases) {
        SCOPED_TRACE(c.what);
        // The first press sets the code that the repeat, the release and the press with Alt are
        // compared with. The exact value is left open; only its range and its constancy are fixed.
        const layer::KeyMessage down = message_of(event(c.sym, KMOD_NONE, true, false, c.scancode));
        EXPECT_EQ(down.message, (UINT)WM_KEYDOWN);
        EXPECT_TRUE(oem_specific(down.vk)) << down.vk;
        EXPECT_EQ(down.lParam, 1);
        // Shift and Num Lock are added on the repeat, as they do change the meaning of keys the
        // table knows, such as those of the keypad.
        const layer::KeyMessage again =
            message_of(event(c.sym, KMOD_LSHIFT | KMOD_NUM, true, true, c.scancode));
        EXPECT_EQ(again.vk, down.vk);
        EXPECT_EQ(again.lParam, 1 | WAS_DOWN);
        const layer::KeyMessage up = message_of(event(c.sym, KMOD_NONE, false, false, c.scancode));
        EXPECT_EQ(up.message, (UINT)WM_KEYUP);
        EXPECT_EQ(up.vk, down.vk);
        // Alt changes the message to its system form but must leave the code alone.
        const layer::KeyMessage alt = message_of(event(c.sym, KMOD_LALT, true, false, c.scancode));
        EXPECT_EQ(alt.message, (UINT)WM_SYSKEYDOWN);
        EXPECT_EQ(alt.vk, down.vk);
    }
}

}  // namespace
