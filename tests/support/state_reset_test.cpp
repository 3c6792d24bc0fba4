// Each folder's reset puts every variable it owns back to its value at program
// start: the values are taken before any test runs, every byte is scribbled
// over, and the reset must bring them back. Each folder's list of its state
// (GAME_STATE, SCORES_STATE, RENDER_STATE, ERRORS_STATE) makes its
// declarations, its reset and the table here, and the game's objects are read
// for every variable they hold: one that is not in its folder's list, and so
// not reset, fails. The harness's fresh_process_state stands on these resets.
#include "app/main_loop.h"
#include "app/startup.h"
#include "app/state.h"
#include "errors/messages.h"
#include "game/chance.h"
#include "game/state.h"
#include "render/display.h"
#include "render/state.h"
#include "scores/table.h"
#include "tests/support/object_variables.h"
#include "tests/support/scenario_test.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Owned {
    const char *name;
    void *at;
    size_t size;
};
#define OWNED(type, name, dims, start) Owned{#name, &(name), sizeof(name)},

struct Folder {
    const char *name;
    void (*reset)();
    std::vector<Owned> owned;
};

const std::vector<Folder> &folders()
{
    static const std::vector<Folder> all = {
        {"game", reset_game_state, {GAME_STATE(OWNED)}},
        {"scores", reset_scores_state, {SCORES_STATE(OWNED)}},
        {"render", reset_render_state, {RENDER_STATE(OWNED)}},
        {"errors", reset_errors_state, {ERRORS_STATE(OWNED)}},
        {"app", reset_app_state, {APP_STATE(OWNED)}},
    };
    return all;
}

// What the game's objects may hold besides the lists, each with its reason.
// The score file's two streams are left closed and clear by every use, as
// they start.
const std::map<std::string, std::set<std::string>> outside_the_lists = {
    {"scores", {"fin", "fout"}},
};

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

// The generator's word is in game/'s list like the rest; the draws it gives
// after a reset must be the draws of program start.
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
    reset_game_state();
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

// A variable added to a folder without going into its list would be left as
// the last run left it: every writable object of the game is in a list, in
// its own folder's, or named above with its reason.
TEST(StateReset, EveryVariableOfTheGameIsInItsFoldersList)
{
    std::map<std::string, std::set<std::string>> expected = outside_the_lists;
    for (const Folder &f : folders())
        for (const Owned &v : f.owned)
            expected[f.name].insert(v.name);
    std::string unreadable;
    std::map<std::string, std::set<std::string>> found =
        writable_objects_by_folder(BLOKFALL_CORE_OBJECTS, unreadable);
    if (!unreadable.empty())
        GTEST_SKIP() << "left out: " << unreadable;
    ASSERT_FALSE(found.empty()) << "no object of the game was read from " << BLOKFALL_CORE_OBJECTS;
    expect_objects_are_the_lists(found, expected, "");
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

class StateResetAfterARun : public ScenarioTest {};

// A run that ends during the game-over display leaves the loop's countdown
// running; the reset stops it, as a fresh process has it.
TEST_F(StateResetAfterARun, AppStopsTheMainLoopsCountdown)
{
    bool lost = false;
    key(VK_RETURN);
    until([] { return game_over != 0; }, [] { seam::press_key(VK_DOWN); });
    act([&] { lost = true; });
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(), 0);
    ASSERT_TRUE(lost);
    ASSERT_EQ(game_over_countdown_running(), 1);
    reset_app_state();
    EXPECT_EQ(game_over_countdown_running(), 0);
    fresh_process_state();
    seam::reset();
}

}  // namespace
