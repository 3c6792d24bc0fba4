// A key the desktop backend's key table does not know, even one SDL gives no key code at
// all, pressed while a game runs, reaches the game as the backend's key event like any
// other key, and runs one frame step; the timed steps go on after it.
#include "platform/desktop/keys.h"
#include "platform/testing.h"
#include "tests/support/scenario_test.h"

#include <SDL.h>

#include <ostream>
#include <string>

namespace {

void press_through_sdl(SDL_Keycode sym, SDL_Scancode scancode)
{
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        seam::push_event(desktop::key_event(e.key));
    }
}

struct UnknownKeyCase {
    const char *what;
    SDL_Keycode sym;
    SDL_Scancode scancode;
};
void PrintTo(const UnknownKeyCase &c, std::ostream *os)
{
    *os << c.what;
}

class UnknownKey : public ScenarioTest, public ::testing::WithParamInterface<UnknownKeyCase> {};

TEST_P(UnknownKey, RunsAFrameStepWhileAGameRunsAndTheTimedStepsGoOn)
{
    const UnknownKeyCase &c = GetParam();
    size_t flips_before = 0, flips_after = 0, flips_timed = 0;
    key(VK_RETURN);  // a new game
    act([&] {
        flips_before = count_of(seam::journal(), "Flip");
        press_through_sdl(c.sym, c.scancode);
    });
    act([&] {
        flips_after = count_of(seam::journal(), "Flip");
        advance(1000);  // past the fall period of level 1
    });
    act([&] {
        flips_timed = count_of(seam::journal(), "Flip");
        seam::press_key(VK_ESCAPE);
    });
    EXPECT_EQ(run_winmain(), 0);
    EXPECT_GT(flips_before, 0u);
    EXPECT_EQ(flips_after, flips_before + 1) << "one frame step, no more";
    EXPECT_EQ(flips_timed, flips_after + 1) << "the timed step still comes";
}

INSTANTIATE_TEST_SUITE_P(
    KeysTheTableDoesNotKnow, UnknownKey,
    ::testing::Values(UnknownKeyCase{"keypad_equals", SDLK_KP_EQUALS, SDL_SCANCODE_KP_EQUALS},
                      UnknownKeyCase{"no_key_code_at_all", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN}),
    [](const auto &info) { return std::string(info.param.what); });

}  // namespace
