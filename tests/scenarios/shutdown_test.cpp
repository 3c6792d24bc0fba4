// The ends of a run: Escape saves the table and closes; any other close
// saves nothing. Both release every display object and show no box.
#include "scenario.h"

namespace {

class Shutdown : public ScenarioTest {
protected:
    void expect_clean_end()
    {
        // The window goes; inside its destruction Cleanup releases every
        // display object in order, and the quit is posted. No frame follows.
        EXPECT_EQ(lines_since(after_last("Flip")),
                  (std::vector<std::string>{"DestroyWindow",
                                            "Release background.bmp",
                                            "Release red.bmp",
                                            "Release orange.bmp",
                                            "Release yellow.bmp",
                                            "Release green.bmp",
                                            "Release blue.bmp",
                                            "Release indigo.bmp",
                                            "Release violet.bmp",
                                            "Release back",
                                            "Release primary",
                                            "Release device",
                                            "PostQuitMessage 0"}));
        EXPECT_EQ(seam::live_display_objects(), 0);
        EXPECT_EQ(seam::live_gdi_objects(), 0);
        EXPECT_TRUE(seam::message_boxes().empty());
        // No temporary file left behind.
        std::vector<std::string> expected_files(bitmap_names, bitmap_names + 8);
        expected_files.push_back("hiscores.txt");
        std::sort(expected_files.begin(), expected_files.end());
        EXPECT_EQ(files_left(), expected_files);
    }
};

TEST_F(Shutdown, EscapeWritesTheTableByteExact)
{
    write_file("hiscores.txt", sample_table_bytes());
    key(VK_DELETE);
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(), 0);
    EXPECT_EQ(read_file("hiscores.txt"), fresh_table_bytes());
    expect_clean_end();
}

TEST_F(Shutdown, EscapeInTheMiddleOfAGameSavesTheTableAsLoaded)
{
    Bytes table = sample_table_bytes();
    // Odd bytes that a save must carry over unchanged.
    table[1] = 0x7f;
    table[76] = 0xfe;
    table[77] = 0xff;
    table[78] = 0xff;
    table[79] = 0xff;
    write_file("hiscores.txt", table);
    keys({VK_RETURN, VK_LEFT, VK_DOWN});
    key(VK_ESCAPE);
    EXPECT_EQ(run_winmain(), 0);
    EXPECT_EQ(read_file("hiscores.txt"), table);
    expect_clean_end();
}

struct CloseWay {
    const char *name;
    void (*close)();
};

class CloseOtherwise : public Shutdown, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(CloseOtherwise, WritesNothing)
{
    write_file("hiscores.txt", sample_table_bytes());
    // The table in memory now differs from the file: a save would show.
    key(VK_DELETE);
    act(GetParam().close);
    EXPECT_EQ(run_winmain(), 0);
    EXPECT_EQ(read_file("hiscores.txt"), sample_table_bytes());
    expect_clean_end();
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseOtherwise,
                         ::testing::Values(CloseWay{"CloseRequest", [] { seam::request_close(); }},
                                           CloseWay{"AltF4", [] { seam::press_key(VK_F4, true); }},
                                           CloseWay{"DisplayGone", [] { seam::lose_display(); }}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
