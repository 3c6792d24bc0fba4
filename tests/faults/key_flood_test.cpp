// A hundred thousand key messages in one queue at once: none is lost, they are
// handled in the order sent, and the queue's memory stays small.
#include "tests/faults/fault_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

enum { PRESSES = 50000, LEVEL_EVERY = 50 };  // a press posts key-down and key-up

// Level keys walk 1 up to 10 and back, so every one of them moves the level
// and draws a frame showing it; Pause between games does nothing and draws
// nothing, and fills the queue between them.
std::vector<std::string> send_flood()
{
    std::vector<std::string> levels;
    int level = 1, step = +1;
    for (int i = 0; i < PRESSES; i++) {
        if (i % LEVEL_EVERY != 0) {
            seam::press_key(VK_PAUSE);
            continue;
        }
        if ((step > 0 && level == 10) || (step < 0 && level == 1))
            step = -step;
        seam::press_key(step > 0 ? VK_ADD : VK_SUBTRACT);
        level += step;
        levels.push_back(std::string("Level - ") + (level < 10 ? "  " : " ") + std::to_string(level));
    }
    return levels;
}

}  // namespace

TEST(KeyFlood, HundredThousandMessagesAllHandledInOrderInBoundedMemory)
{
    std::string dir = make_temp_dir("flood");
    draw_assets(dir);

    std::vector<std::string> expected;
    long rss_before = 0, rss_queued = 0;
    int result = run_game(dir, [&](long call) {
        if (call == 0) {
            seam::clear_journal();
            rss_before = resident_bytes();
            expected = send_flood();
            rss_queued = resident_bytes();
        } else {
            seam::press_key(VK_ESCAPE);
        }
    });

    EXPECT_EQ(result, 0);
    // One frame per level key, nothing for the rest, and not a timed frame
    // among them: messages come first.
    EXPECT_EQ(flips_in_journal(), static_cast<long>(expected.size()));
    EXPECT_EQ(texts_at(520, 66), expected);
    // 100 000 messages are a few megabytes at most.
    EXPECT_LT(rss_queued - rss_before, 32L << 20);
    std::filesystem::remove_all(dir);
}
