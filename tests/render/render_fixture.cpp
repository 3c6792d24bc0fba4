/*
 * Builds a render test up in stages: open_start_screen runs open_display, which runs
 * create_window, and then loads the images and resets the game. SetUp comes first and enters a
 * temporary data folder.
 */
#include "tests/render/render_fixture.h"

#include <cstring>

#include "assets/art.h"
#include "errors/messages.h"
#include "game/life_cycle.h"
#include "game/state.h"
#include "render/display.h"
#include "scores/table.h"
#include "tests/support/program_state.h"
#include "tests/support/test_window.h"

static LRESULT CALLBACK test_window_proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void RenderTest::SetUp()
{
    seam::reset();
    folder_ = std::make_unique<TempFolder>("render");
    ASSERT_TRUE(write_data_dir(folder_->path().string()));
    in_folder_ = std::make_unique<InFolder>(folder_->path());

    fresh_process_state();
}

void RenderTest::TearDown()
{
    release_display();
    // in_folder_ was built on folder_'s path, so it goes first.
    in_folder_.reset();
    folder_.reset();
}

void RenderTest::write_bitmap(const std::string &name, int width, int height, int r, int g, int b)
{
    ASSERT_TRUE(write_bmp24(name, make_canvas(width, height, rgb{r, g, b})));
}

void RenderTest::create_window()
{
    window = open_test_window("RenderTest", test_window_proc, WS_POPUP | WS_VISIBLE, 640, 480);
    ASSERT_NE(window, nullptr);
}

void RenderTest::open_display()
{
    // A failed ASSERT returns only from the function it stands in; the wrapper stops this one too,
    // before a null window reaches init_ddraw.
    ASSERT_NO_FATAL_FAILURE(create_window());
    ASSERT_EQ(init_ddraw(window), 1) << (ErrStr ? ErrStr : "");
}

void RenderTest::open_start_screen()
{
    ASSERT_NO_FATAL_FAILURE(open_display());
    ASSERT_EQ(load_images(), 1);
    // The display just made stays.
    reset_game_state();
    reset_scores_state();
    fill_start_block();
    clear_grid();
    clearhiscores();
    // Last, so that a test's journal starts without the calls made above.
    seam::clear_journal();
}
