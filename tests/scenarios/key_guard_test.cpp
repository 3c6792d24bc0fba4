// Key commands act only between a finished start-up and Cleanup: keys that
// reach the window procedure earlier, or while the failure box pumps the
// window's messages, must not draw, save, clean up again or show a box.
#include "scenario.h"

#include "app/startup.h"
#include "errors/messages.h"

namespace {

// A key command that ran anyway would draw (a crash, with no display), save
// and destroy the window (Escape), or show the box again: each journals a call
// or leaves a changed file.
class KeyGuard : public ScenarioTest {
protected:
    void press_every_command()
    {
        const UINT keys[] = {
            VK_DOWN, VK_LEFT, VK_UP, VK_RETURN, VK_BACK, VK_DELETE, VK_ADD, 'A', VK_ESCAPE};
        for (UINT vk : keys)
            WindowProc(nullptr, WM_KEYDOWN, vk, 0);
    }
};

TEST_F(KeyGuard, NoKeyCommandBeforeStartUpHasFinished)
{
    seam::reset(1000);
    size_t from = mark();
    press_every_command();
    EXPECT_EQ(lines_since(from), std::vector<std::string>{});
    EXPECT_EQ(read_file("hiscores.txt"), fresh_table_bytes());
    EXPECT_EQ(files_left().size(), 9u);
}

TEST_F(KeyGuard, NoKeyCommandOnceAFailedStartUpHasReleasedTheDisplay)
{
    EXPECT_EQ(run_winmain(1000, [] { seam::fail_load_image("green.bmp"); }), 0);
    ASSERT_EQ(seam::message_boxes().size(), 1u);

    // The state while the box is up: display released, the message pending.
    ErrStr = Err_LoadImage;
    size_t from = mark();
    press_every_command();
    WindowProc(nullptr, WM_DESTROY, 0, 0);
    // The destroy message only ends the loop; Cleanup has run already.
    EXPECT_EQ(lines_since(from), std::vector<std::string>{"PostQuitMessage 0"});
    EXPECT_EQ(seam::message_boxes().size(), 1u);
    EXPECT_EQ(seam::live_display_objects(), 0);
    EXPECT_EQ(read_file("hiscores.txt"), fresh_table_bytes());
    EXPECT_EQ(files_left().size(), 9u);
    ErrStr = nullptr;
}

}  // namespace
