// The page's keys as Windows' codes, for what a browser under test cannot type:
// other layouts, other alphabets, the keypad without Num Lock. (The browser test
// presses the game's keys themselves through a real page.)
#include "platform/browser/key_codes.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char *what;
    const char *key;
    const char *code;
    unsigned vk;
};

const KeyCase key_cases[] = {
    {"a letter by what it types, not where it sits", "a", "KeyQ", 'A'},
    {"a capital", "Z", "KeyW", 'Z'},
    {"another alphabet's letter by its place", "\xD1\x84", "KeyA", 'A'},
    {"a digit by its place where the layout types another sign", "&", "Digit1", '1'},
    {"plus where the layout has it", "+", "BracketRight", 0xBB},
    {"minus where the layout has it", "-", "Slash", 0xBD},
    {"the keypad's digit with Num Lock", "7", "Numpad7", 0x67},
    {"the keypad's key without Num Lock", "Home", "Numpad7", 0x24},
    {"the keypad's plus", "+", "NumpadAdd", 0x6B},
    {"the keypad's Enter", "Enter", "NumpadEnter", 0x0D},
    {"a named key the browser could not place, by its name", "Pause", "", 0x13},
    {"Escape the same way", "Escape", "", 0x1B},
    {"a key the game has no use for", "Dead", "IntlRo", 0},
    {"nor one that names nothing the table knows", "Unidentified", "", 0},
};

TEST(KeyCodes, EachKeyAsWindowsGivesIt)
{
    for (const KeyCase &c : key_cases)
        EXPECT_EQ(browser::virtual_key(c.key, c.code), c.vk) << c.what;
}

}  // namespace
