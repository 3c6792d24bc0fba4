// A key the layer's key table does not know, even one SDL gives no key code at all,
// pressed while a game runs, reaches the game through SDL's event queue like any other
// key, and runs one frame step; the timed steps go on after it.
#include "tests/support/harness.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

void press_through_sdl(SDL_Keycode sym, SDL_Scancode scancode) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
}

TEST(UnknownKey, KeysTheTableDoesNotKnowRunAFrameStepWhileAGameRuns) {
    const struct {
        const char *what;
        SDL_Keycode sym;
        SDL_Scancode scancode;
    } cases[] = {
        {"keypad =", SDLK_KP_EQUALS, SDL_SCANCODE_KP_EQUALS},
        {"no key code at all", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir("unknown-key");
        write_flat_assets(dir.path());
        size_t flips_before = 0, flips_after = 0, flips_timed = 0;
        const int result = run_game(dir.path(), [&](long call) {
            if (call == 0) {
                seam::press_key(VK_RETURN);  // a new game
            } else if (call == 1) {
                flips_before = count_of(seam::journal(), "Flip");
                press_through_sdl(c.sym, c.scancode);
            } else if (call == 2) {
                flips_after = count_of(seam::journal(), "Flip");
                seam::advance_clock(1000);  // past the fall period of level 1
            } else {
                flips_timed = count_of(seam::journal(), "Flip");
                seam::press_key(VK_ESCAPE);
            }
        });
        EXPECT_EQ(result, 0);
        EXPECT_GT(flips_before, 0u);
        EXPECT_EQ(flips_after, flips_before + 1) << "one frame step, no more";
        EXPECT_EQ(flips_timed, flips_after + 1) << "the timed step still comes";
    }
}

}  // namespace
