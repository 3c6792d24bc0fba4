// The frame step allocates nothing in the window either, nor when it finds
// the display lost and restores it, nor when the restore fails in the full
// screen. A program of its own, since it replaces operator new.
#include "display_fixture.h"

#include "render/frame.h"
#include "tests/support/new_counter.h"

namespace {

class FrameAlloc : public DisplayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FrameAlloc, NoneInAPlainStepNorInOneThatRestores)
{
    if (GetParam())
        start_windowed();
    int plain = -1, restoring = -1, failing = -1;
    reach(GameState::Running);
    act([&] {
        seam::set_journal(false);  // the journal's strings are the test's, not the game's
        auto count = [](void (*before)()) {
            before();
            return news_during(render_frame);
        };
        plain = count([] {});
        restoring = count([] { seam::lose_surfaces(); });
        failing = count([] {
            seam::fail(seam::Call::RestoreAllSurfaces);
            seam::lose_surfaces();
        });
        seam::set_journal(true);
    });
    key(VK_ESCAPE);
    ASSERT_EQ(run_winmain(), 0);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(restoring, 0);
    // In the window a failed restore makes the display anew: new surfaces are
    // the layer's objects, as at start-up. In the full screen it does nothing.
    if (!GetParam()) {
        EXPECT_EQ(failing, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, FrameAlloc, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Window" : "FullScreen"; });

}  // namespace
