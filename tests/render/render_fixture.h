// A display over the test seam in a temporary working directory holding the
// game's own art, with the game state set to the start screen.
#ifndef BLOKFALL_TESTS_RENDER_FIXTURE_H
#define BLOKFALL_TESTS_RENDER_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/testing.h"
#include "tests/support/folders.h"
#include "tests/support/journal.h"

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A bitmap of its own size in the working directory, of one colour.
    void write_bitmap(const std::string &name, int width, int height, int r, int g, int b);
    // A window of our own, for init_ddraw.
    void create_window();
    // init_ddraw on that window; fails the test if it does not succeed.
    void open_display();
    // open_display, load_images, entry shapes, empty well, blank table, Idle.
    void open_start_screen();

    HWND window = nullptr;

private:
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<InFolder> in_folder_;
};

#endif
