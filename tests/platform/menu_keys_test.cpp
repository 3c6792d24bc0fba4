// The default procedure's keyboard way into the system menu: which key
// sequences send WM_SYSCOMMAND SC_KEYMENU, and the note of a menu loop that
// one reaching DefWindowProcA would open.
#include "platform/desktop/keys.h"
#include "tests/platform/layer_fixture.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

// A key as SDL reports it: down or up, with the modifiers held at that moment, brought
// in as the desktop backend brings it.
struct KeyEvent {
    SDL_Keycode sym;
    Uint16 mod;
    bool down;
    bool repeat = false;
};

void push(const KeyEvent &k)
{
    SDL_Event e{};
    e.type = k.down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = k.down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = k.repeat ? 1 : 0;
    e.key.keysym.sym = k.sym;
    e.key.keysym.mod = k.mod;
    seam::push_event(desktop::key_event(e.key));
}

const KeyEvent alt_down{SDLK_LALT, KMOD_LALT, true};
const KeyEvent alt_up{SDLK_LALT, KMOD_NONE, false};
KeyEvent with_alt(SDL_Keycode sym, bool down)
{
    return KeyEvent{sym, KMOD_LALT, down};
}
KeyEvent plain(SDL_Keycode sym, bool down)
{
    return KeyEvent{sym, KMOD_NONE, down};
}

// The procedure under test: records, takes Alt+Enter itself as the game does
// when `takes_alt_enter`, and passes everything else to DefWindowProcA.
bool takes_alt_enter = false;
LRESULT game_like(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (takes_alt_enter && msg == WM_SYSKEYDOWN && wp == VK_RETURN)
        return 0;
    return DefWindowProcA(h, msg, wp, lp);
}

struct MenuCase {
    const char *name;
    std::vector<KeyEvent> keys;
    bool alt_enter_taken;
    // The lParam of each SC_KEYMENU the procedure gets, in order, as the note writes it.
    std::vector<std::string> menu_commands;
};

void PrintTo(const MenuCase &c, std::ostream *os)
{
    *os << c.name;
}

class MenuKeys : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuKeys, SendTheKeyboardMenuCommandAsWindowsDoes)
{
    const MenuCase &c = GetParam();
    HWND h = fixture::open_window();
    takes_alt_enter = c.alt_enter_taken;
    fixture::also = game_like;
    for (const KeyEvent &k : c.keys)
        push(k);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&m);

    const std::string menu_command =
        std::to_string(WM_SYSCOMMAND) + " " + std::to_string(SC_KEYMENU);
    size_t commands = 0;
    for (const std::string &r : fixture::received)
        commands += r == menu_command;
    EXPECT_EQ(commands, c.menu_commands.size());
    // The procedure passes the command on, so each one reaches the default course,
    // which notes the menu loop Windows would open, with the command's lParam.
    std::vector<std::string> notes, expected_notes;
    for (const std::string &line : lines_since(0))
        if (line.rfind("MenuLoop", 0) == 0)
            notes.push_back(line);
    for (const std::string &lp : c.menu_commands)
        expected_notes.push_back("MenuLoop " + lp);
    EXPECT_EQ(notes, expected_notes);
    EXPECT_TRUE(ShowWindow(h, SW_SHOWNORMAL)) << "the window is still there";
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, MenuKeys,
    ::testing::Values(
        MenuCase{"LoneAlt", {alt_down, alt_up}, false, {"0x0"}},
        MenuCase{"HeldAltRepeats",
                 {alt_down,
                  KeyEvent{SDLK_LALT, KMOD_LALT, true, true},
                  KeyEvent{SDLK_LALT, KMOD_LALT, true, true},
                  alt_up},
                 false,
                 {"0x0"}},
        MenuCase{"RightAlt",
                 {{SDLK_RALT, KMOD_RALT, true}, {SDLK_RALT, KMOD_NONE, false}},
                 false,
                 {"0x0"}},
        MenuCase{"F10", {plain(SDLK_F10, true), plain(SDLK_F10, false)}, false, {"0x0"}},
        MenuCase{"AltSpace",
                 {alt_down, with_alt(SDLK_SPACE, true), with_alt(SDLK_SPACE, false), alt_up},
                 false,
                 {"0x20"}},
        // Enter came between, and the default course saw it.
        MenuCase{"AltEnterPassedOn",
                 {alt_down, with_alt(SDLK_RETURN, true), with_alt(SDLK_RETURN, false), alt_up},
                 false,
                 {}},
        // Alt held on after Enter: its repeats are the same press, not a lone Alt.
        MenuCase{"AltRepeatsAfterEnter",
                 {alt_down,
                  with_alt(SDLK_RETURN, true),
                  with_alt(SDLK_RETURN, false),
                  KeyEvent{SDLK_LALT, KMOD_LALT, true, true},
                  KeyEvent{SDLK_LALT, KMOD_LALT, true, true},
                  alt_up},
                 false,
                 {}},
        // The procedure took Enter: the default course saw Alt alone.
        MenuCase{"AltEnterTakenByTheProcedure",
                 {alt_down, with_alt(SDLK_RETURN, true), with_alt(SDLK_RETURN, false), alt_up},
                 true,
                 {"0x0"}},
        MenuCase{"AltThenF10",
                 {alt_down, with_alt(SDLK_F10, true), with_alt(SDLK_F10, false), alt_up},
                 false,
                 {"0x0"}},
        MenuCase{"KeysWithoutAlt",
                 {plain(SDLK_SPACE, true),
                  plain(SDLK_SPACE, false),
                  plain(SDLK_RETURN, true),
                  plain(SDLK_RETURN, false),
                  plain(SDLK_a, true),
                  plain(SDLK_a, false)},
                 false,
                 {}},
        MenuCase{"F10HeldWhileAnotherKey",
                 {plain(SDLK_F10, true),
                  plain(SDLK_a, true),
                  plain(SDLK_a, false),
                  plain(SDLK_F10, false)},
                 false,
                 {}}),
    [](const auto &info) { return std::string(info.param.name); });

// A procedure that takes the command leaves the default course nothing to open.
LRESULT takes_menu_command(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_KEYMENU)
        return 0;
    return DefWindowProcA(h, msg, wp, lp);
}

TEST(MenuKeys, ACommandTakenByTheProcedureOpensNoMenuLoop)
{
    fixture::open_window();
    fixture::also = takes_menu_command;
    seam::press_key(VK_MENU);
    seam::press_key(VK_F10);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&m);
    int commands = 0;
    for (const std::string &r : fixture::received)
        commands += r == std::to_string(WM_SYSCOMMAND) + " " + std::to_string(SC_KEYMENU);
    EXPECT_EQ(commands, 2);
    for (const std::string &line : lines_since(0))
        EXPECT_NE(line.rfind("MenuLoop", 0), 0u);
}

// Alt+F4 still closes, and opens no menu on the way.
TEST(MenuKeys, AltF4ClosesWithoutAMenuCommand)
{
    fixture::open_window();
    push(alt_down);
    push(with_alt(SDLK_F4, true));
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&m);
    EXPECT_EQ(fixture::received.back(), std::to_string(WM_DESTROY) + " 0");
    for (const std::string &r : fixture::received)
        EXPECT_NE(r.rfind(std::to_string(WM_SYSCOMMAND) + " ", 0), 0u);
}

}  // namespace
