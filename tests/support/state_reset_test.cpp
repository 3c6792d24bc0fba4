// Each folder's reset puts every variable it owns back to its value at program
// start: the values are taken before any test runs, every byte is scribbled
// over, and the reset must bring them back. The harness's fresh_process_state
// stands on these resets.
#include "app/main_loop.h"
#include "app/startup.h"
#include "errors/messages.h"
#include "game/chance.h"
#include "game/state.h"
#include "render/display.h"
#include "render/display_modes.h"
#include "scores/table.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Owned {
    const char *name;
    void *at;
    size_t size;
};
#define OWNED(variable) Owned{#variable, &(variable), sizeof(variable)}

struct Folder {
    const char *name;
    void (*reset)();
    std::vector<Owned> owned;
};

const std::vector<Folder> &folders()
{
    static const std::vector<Folder> all = {
        {"game", reset_game_state,
         {OWNED(grid), OWNED(start_block), OWNED(current_block), OWNED(colcheck),
          OWNED(next_block), OWNED(playing), OWNED(paused), OWNED(game_over), OWNED(score),
          OWNED(level), OWNED(next_score)}},
        {"scores", reset_scores_state,
         {OWNED(hiscorenames), OWNED(hiscores), OWNED(hiscorestext), OWNED(enteringhiscore),
          OWNED(newposition), OWNED(hiscorecharnum), OWNED(hiscorechar)}},
        {"render", reset_render_state,
         {OWNED(image_objects), OWNED(rct), OWNED(lpDD), OWNED(lpDDSPrimary), OWNED(lpDDSBack),
          OWNED(back_surf), OWNED(red_surf), OWNED(orange_surf), OWNED(yellow_surf),
          OWNED(green_surf), OWNED(blue_surf), OWNED(indigo_surf), OWNED(violet_surf),
          OWNED(windowed), OWNED(display_window)}},
        {"errors", reset_errors_state, {OWNED(ErrStr)}},
        // app/'s state is file-local (the loop's countdown, the key guard): its
        // reset is held by what it does, below.
    };
    return all;
}

Bytes bytes_of(const Owned &v)
{
    const unsigned char *at = static_cast<const unsigned char *>(v.at);
    return Bytes(at, at + v.size);
}

std::vector<std::vector<Bytes>> take_values()
{
    std::vector<std::vector<Bytes>> values;
    for (const Folder &f : folders()) {
        values.emplace_back();
        for (const Owned &v : f.owned)
            values.back().push_back(bytes_of(v));
    }
    return values;
}

// Taken before main: the game's variables are initialised as constants, so
// they already hold their start values, and no test has touched them yet.
const std::vector<std::vector<Bytes>> at_start = take_values();
const HRESULT display_result_at_start = latest_display_result();

void scribble_on_all()
{
    for (const Folder &f : folders())
        for (const Owned &v : f.owned)
            std::memset(v.at, 0x5A, v.size);
}

void expect_back_at_start(size_t folder)
{
    const Folder &f = folders()[folder];
    for (size_t i = 0; i < f.owned.size(); i++)
        EXPECT_EQ(bytes_of(f.owned[i]), at_start[folder][i]) << f.owned[i].name << " not reset";
}

TEST(StateReset, EachFolderBringsBackWhatItOwns)
{
    for (size_t folder = 0; folder < folders().size(); folder++) {
        SCOPED_TRACE(folders()[folder].name);
        scribble_on_all();
        folders()[folder].reset();
        expect_back_at_start(folder);
    }
    fresh_process_state();
}

TEST(StateReset, FreshProcessStateBringsBackEveryFolder)
{
    scribble_on_all();
    fresh_process_state();
    for (size_t folder = 0; folder < folders().size(); folder++) {
        SCOPED_TRACE(folders()[folder].name);
        expect_back_at_start(folder);
    }
}

// The generator's word is game/chance.cpp's own: its reset is held by the
// draws it gives, which must be the draws of program start.
std::vector<int> first_draws()
{
    std::vector<int> drawn;
    for (int i = 0; i < 16; i++)
        drawn.push_back(draw_piece());
    return drawn;
}

// Taken before main from the generator as the program starts it, then put back.
const std::vector<int> draws_at_start = [] {
    std::vector<int> drawn = first_draws();
    reset_chance_state();
    return drawn;
}();

TEST(StateReset, GameStartsItsChanceAgain)
{
    seed_chance(777);
    first_draws();
    reset_game_state();
    EXPECT_EQ(first_draws(), draws_at_start);
    seed_chance(4000000000u);
    fresh_process_state();
    EXPECT_EQ(first_draws(), draws_at_start);
    fresh_process_state();
}

// The set-up's result, which only a failing step changes.
TEST(StateReset, RenderForgetsTheLatestDisplayResult)
{
    seam::reset();
    seam::fail(seam::Call::DirectDrawCreate);
    ASSERT_EQ(init_ddraw(nullptr), 0);
    ASSERT_NE(latest_display_result(), display_result_at_start);
    reset_render_state();
    EXPECT_EQ(latest_display_result(), display_result_at_start);
    fresh_process_state();
    seam::reset();
}

// Keys reach the game from a finished start-up on; after the reset they do not,
// as at program start, so the next run's start-up cannot meet a key command.
TEST(StateReset, AppTakesTheKeysBackFromAStartedGame)
{
    TempFolder folder("state-reset");
    write_flat_assets(folder.path());
    InFolder in(folder.path());
    fresh_process_state();
    seam::reset(1000);
    ASSERT_EQ(Init(reinterpret_cast<HINSTANCE>(1), SW_SHOWNORMAL), 1);
    HWND window = display_window;

    seam::clear_journal();
    WindowProc(window, WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(count_of(seam::journal(), "Flip"), 1u) << "a started game took no key";

    reset_app_state();
    seam::clear_journal();
    WindowProc(window, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(count_of(seam::journal(), "Flip"), 0u) << "a key still reached the game";

    release_display();
    DestroyWindow(window);
    fresh_process_state();
    seam::reset();
}

// A run that ends during the game-over display leaves the loop's countdown
// running; the reset stops it, as a fresh process has it.
TEST(StateReset, AppStopsTheMainLoopsCountdown)
{
    TempFolder folder("state-reset");
    write_flat_assets(folder.path());
    InFolder in(folder.path());
    int lost_at = -1;
    run_program([&](long call) {
        if (call == 0)
            seam::press_key(VK_RETURN);
        else if (game_over == 0 && lost_at < 0)
            seam::press_key(VK_DOWN);
        else if (lost_at < 0)
            lost_at = (int)call;
        else if (call == lost_at + 2)
            seam::press_key(VK_ESCAPE);
    });
    ASSERT_GE(lost_at, 0);
    ASSERT_EQ(game_over_countdown_running(), 1);
    reset_app_state();
    EXPECT_EQ(game_over_countdown_running(), 0);
    fresh_process_state();
    seam::reset();
}

}  // namespace
