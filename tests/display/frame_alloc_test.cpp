// A plain frame step allocates nothing, in the full screen and in the window,
// counted at malloc, so the layer, SDL and the font are counted too. A step
// that finds the display lost and restores it may allocate: the restore reads
// the bitmaps again, once. The step after it is plain again, and the fall
// timer still steps. A program of its own, since it replaces malloc and
// operator new.
#include "display_fixture.h"

#include "game/state.h"
#include "render/frame.h"
#include "tests/support/alloc_counter.h"

namespace {

class FrameAlloc : public DisplayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FrameAlloc, NoneInAPlainStepNorInTheOneAfterARestore)
{
    if (GetParam())
        start_windowed();
    long plain = -1, after_restore = -1, failing = -1;
    int row_after = -1, row_later = -1;
    reach(GameState::Running);
    act([&] {
        seam::set_journal(false);  // the journal's strings are the test's, not the game's
        plain = allocations_during(render_frame);
        seam::lose_surfaces();
        render_frame();  // the restore
        after_restore = allocations_during(render_frame);
        seam::fail(seam::Call::RestoreAllSurfaces);
        seam::lose_surfaces();
        failing = allocations_during(render_frame);
        seam::set_journal(true);
        row_after = current_block.pos[0].y;
    });
    idle_ms(1500);  // two fall periods at level 1
    act([&] { row_later = current_block.pos[0].y; });
    key(VK_ESCAPE);
    ASSERT_EQ(run_winmain(), 0);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(after_restore, 0);
    // In the window a failed restore makes the display anew: new surfaces are
    // the layer's objects, as at start-up. In the full screen it does nothing.
    if (!GetParam()) {
        EXPECT_EQ(failing, 0);
    }
    EXPECT_GE(row_later, row_after + 2) << "the piece no longer falls after the restores";
}

INSTANTIATE_TEST_SUITE_P(BothModes, FrameAlloc, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Window" : "FullScreen"; });

}  // namespace
