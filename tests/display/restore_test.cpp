// Surfaces taken away in the middle of a game, as Windows does when the player
// switches away: the next frame step restores them and shows what the same run
// without the loss shows; a restore that keeps failing lets the game play on.
#include "display_fixture.h"

#include "game/state.h"

#include <filesystem>
#include <ostream>

namespace {

struct Loss {
    const char *name;
    GameState state;
    bool windowed;
    UINT vk;  // the frame step after the loss: this key, or 0 for a timed fall
};

void PrintTo(const Loss &loss, std::ostream *os)
{
    *os << loss.name;
}

class Restore : public DisplayTest, public ::testing::WithParamInterface<Loss> {
protected:
    // One run: the state, then (if lose) the surfaces taken away, then the step.
    Seen run(bool lose, size_t *from = nullptr)
    {
        const Loss &c = GetParam();
        if (c.windowed)
            start_windowed();
        Seen seen;
        reach(c.state);
        act([this, from, lose] {
            if (from)
                *from = mark();
            if (lose)
                seam::lose_surfaces();
        });
        if (c.vk != 0)
            key(c.vk);
        else
            idle_ms(800);
        act([&] { seen = seen_now(); });
        key(VK_ESCAPE);
        EXPECT_EQ(run_winmain(), 0);
        return seen;
    }
};

TEST_P(Restore, NextFrameStepShowsWhatTheRunWithoutTheLossShows)
{
    Seen kept = run(false);
    fresh_score_file();
    size_t from = 0;
    Seen restored = run(true, &from);

    ASSERT_FALSE(kept.page.empty());
    EXPECT_EQ(restored.state, kept.state) << "the restore moved the game";
    EXPECT_TRUE(restored.page == kept.page) << "the restored frame differs";
    const Entries after_loss(seam::journal().begin() + static_cast<long>(from),
                             seam::journal().end());
    EXPECT_EQ(count_of(after_loss, "RestoreAllSurfaces"), 1u);
    // Each bitmap read and copied back once, in load order: the background, then red to violet.
    const std::vector<std::string> load_order(bitmap_names, bitmap_names + 8);
    EXPECT_EQ(whats_of(after_loss, "LoadImageA"), load_order);
    EXPECT_EQ(whats_of(after_loss, "BitBlt"), load_order);
    EXPECT_TRUE(seam::message_boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, Restore,
    ::testing::Values(Loss{"TimedFall", GameState::Running, false, 0},
                      Loss{"KeyMove", GameState::Running, false, VK_LEFT},
                      Loss{"Paused", GameState::Paused, false, VK_DOWN},
                      Loss{"IdleTable", GameState::Idle, false, 0},
                      // The typed character is written when the table is drawn again.
                      Loss{"NameEntryChar", GameState::NameEntry, false, 'X'},
                      Loss{"WindowTimedFall", GameState::Running, true, 0},
                      Loss{"WindowKeyMove", GameState::Running, true, VK_RIGHT}),
    [](const auto &info) { return std::string(info.param.name); });

// The program still in the background: every restore fails. The game plays
// on, one try per frame step; once the display can be had, the very next step
// shows the game where the run without the loss has it; Escape saves.
TEST_F(DisplayTest, RestoreThatKeepsFailingKeepsTheGamePlayingAndSaving)
{
    auto script = [this](bool lose, std::vector<std::string> *states, Seen *back) {
        write_file("hiscores.txt", sample_table_bytes());
        act([=] {
            if (lose) {
                seam::fail(seam::Call::RestoreAllSurfaces, seam::ALWAYS);
                seam::lose_surfaces();
            }
        });
        key(VK_DELETE);  // the table cleared, to be saved
        seed(seed_for_pieces({1, 4, 6, 2}));
        keys({VK_RETURN, VK_DOWN, VK_LEFT, VK_UP});
        for (int i = 0; i < 4; i++) {
            idle_ms(720);
            act([=] { states->push_back(game_state()); });
        }
        act([=] {
            if (lose)
                seam::stop_failing(seam::Call::RestoreAllSurfaces);
        });
        idle_ms(720);
        act([=] { *back = seen_now(); });
        key(VK_ESCAPE);
        EXPECT_EQ(run_winmain(), 0);
    };

    std::vector<std::string> kept_states, lost_states;
    Seen kept, back;
    script(false, &kept_states, &kept);
    fresh_score_file();
    script(true, &lost_states, &back);

    EXPECT_EQ(lost_states, kept_states);
    EXPECT_EQ(back.state, kept.state);
    EXPECT_TRUE(back.page == kept.page) << "the first frame after the restore differs";
    EXPECT_EQ(read_file("hiscores.txt"), fresh_table_bytes())
        << "Escape did not save the cleared table";
    EXPECT_TRUE(seam::message_boxes().empty());

    // One try per frame step: every step that found the display lost made
    // exactly one; all failed but the last, after which the display came back.
    int failed_restores = 0, frame_steps_lost = 0;
    bool lost = false;
    for (const auto &e : seam::journal()) {
        if (e.line == "RestoreAllSurfaces failed")
            failed_restores++;
        if (e.call == "BltFast" && e.x == 0 && e.y == 0 &&
            e.line.find(" lost") != std::string::npos) {
            frame_steps_lost++;
            lost = true;
        }
    }
    EXPECT_TRUE(lost);
    EXPECT_GT(failed_restores, 4);
    EXPECT_EQ(failed_restores + 1, frame_steps_lost);
}

// In the window, surfaces made for a desktop mode that is gone never restore
// (DDERR_WRONGMODE): the window's display is set up anew in that same step.
TEST_F(DisplayTest, WindowWhoseSurfacesCannotComeBackIsSetUpAnew)
{
    auto script = [this](bool lose, Seen *seen) {
        start_windowed();
        reach(GameState::Running);
        act([lose] {
            if (lose) {
                seam::fail(seam::Call::RestoreAllSurfaces);
                seam::lose_surfaces();
            }
        });
        key(VK_LEFT);
        act([=] { *seen = seen_now(); });
        key(VK_ESCAPE);
        EXPECT_EQ(run_winmain(), 0);
    };
    Seen kept, renewed;
    script(false, &kept);
    fresh_score_file();
    script(true, &renewed);

    EXPECT_EQ(renewed.state, kept.state);
    EXPECT_TRUE(renewed.page == kept.page);
    EXPECT_TRUE(renewed.shape.bordered);
    EXPECT_TRUE(seam::message_boxes().empty());
}

// A bitmap that cannot be read any more: its surface stays as restored, so
// the garbage shows where the falling piece's tiles are drawn and nowhere
// else, and play goes on.
TEST_F(DisplayTest, UnreadableBitmapLeavesItsSurfaceAsRestored)
{
    auto script = [this](bool lose, Seen *at, Seen *after) {
        reach(GameState::Running);
        act([this, lose] {
            if (lose) {
                std::filesystem::remove(dir_ / bitmap_names[current_block.color + 1]);
                seam::lose_surfaces();
            }
        });
        key(VK_DOWN);
        act([=] { *at = seen_now(); });
        keys({VK_DOWN, VK_DOWN});
        act([=] { *after = seen_now(); });
        key(VK_ESCAPE);
        EXPECT_EQ(run_winmain(), 0);
    };
    Seen kept, kept_after, restored, later;
    script(false, &kept, &kept_after);
    fresh_score_file();
    script(true, &restored, &later);

    EXPECT_EQ(restored.state, kept.state);
    EXPECT_EQ(later.state, kept_after.state);
    ASSERT_EQ(restored.page.size(), kept.page.size());
    int differ = 0, garbage = 0, outside_the_well = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            size_t i = static_cast<size_t>(y) * 640 + x;
            if (restored.page[i] == kept.page[i])
                continue;
            differ++;
            garbage += restored.page[i] == 0xF81F || restored.page[i] == 0x39E7;
            bool in_well = x >= 220 && x < 420 && y >= 80 && y < 400;
            bool in_preview = x >= 450 && x < 650 && y >= 330 && y < 410;
            outside_the_well += !in_well && !in_preview;
        }
    EXPECT_GT(differ, 0);
    EXPECT_EQ(garbage, differ);
    EXPECT_EQ(outside_the_well, 0);
    EXPECT_TRUE(seam::message_boxes().empty());
}

}  // namespace

// A present that fails with the surfaces still there (the full screen's Flip, the
// window's Blt): the game asks IsLost, restores nothing, and the next frame step
// shows the page the run without the failure shows.
TEST_F(DisplayTest, FailedPresentWithNothingLostIsMetByTheNextFrameStep)
{
    for (const bool windowed : {false, true}) {
        const seam::Call present = windowed ? seam::Call::Blt : seam::Call::Flip;
        const char *present_call = windowed ? "Blt" : "Flip";
        auto script = [&](bool fail, Seen *seen, size_t *from) {
            if (windowed)
                start_windowed();
            reach(GameState::Running);
            act([&, fail, from] {
                *from = mark();
                if (fail)
                    seam::fail(present);
            });
            idle_ms(800);
            act([=] { *seen = seen_now(); });
            key(VK_ESCAPE);
            EXPECT_EQ(run_winmain(), 0);
        };
        Seen kept, failed;
        size_t from = 0;
        script(false, &kept, &from);
        fresh_score_file();
        script(true, &failed, &from);

        EXPECT_EQ(failed.state, kept.state) << present_call;
        EXPECT_TRUE(failed.page == kept.page) << present_call;
        const Entries after(seam::journal().begin() + static_cast<long>(from),
                            seam::journal().end());
        const Entries presents = calls_named(after, present_call);
        ASSERT_GE(presents.size(), 2u) << "the next frame step presents again";
        EXPECT_EQ(presents[0].line.substr(presents[0].line.size() - 7), " failed");
        EXPECT_EQ(presents[1].line.find(" failed"), std::string::npos);
        EXPECT_EQ(lines_of(after, "IsLost"), std::vector<std::string>{"IsLost primary"});
        EXPECT_EQ(count_of(after, "RestoreAllSurfaces"), 0u) << present_call;
        fresh_score_file();
    }
}
