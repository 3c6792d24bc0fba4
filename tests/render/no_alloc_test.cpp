// The frame step allocates nothing: every text lives in a fixed buffer, and
// nothing below it (layer, SDL, the font) takes heap either, once each
// character it draws has been drawn before (the layer makes a glyph the first
// time its byte is drawn). Its own program, since it replaces malloc and
// operator new.
#include "game/state.h"
#include "render/frame.h"
#include "scores/table.h"
#include "tests/render/render_fixture.h"
#include "tests/support/alloc_counter.h"

namespace {

using NoAllocTest = RenderTest;

TEST_F(NoAllocTest, FrameStepAllocatesNothingInAnyState)
{
    ASSERT_NO_FATAL_FAILURE(open_start_screen());
    seam::set_journal(false);  // the journal's own strings are the test's, not the game's
    const int states[][4] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}};
    current_block.color = 1;
    for (int i = 0; i < 4; i++)
        current_block.pos[i] = COORDS{3 + i, 5};
    for (const auto &s : states) {
        playing = s[0];
        paused = s[1];
        game_over = s[2];
        enteringhiscore = s[3];
        hiscorechar = 'X';
        render_frame();  // this state's characters drawn once
        EXPECT_EQ(allocations_during(render_frame), 0)
            << "playing " << s[0] << " paused " << s[1] << " game_over " << s[2] << " entering "
            << s[3];
    }
}

}  // namespace
