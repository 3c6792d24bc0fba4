// A hundred thousand key messages in one queue at once: none is lost, they are
// handled in the order sent, and the queue's memory stays small.
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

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

long peak_resident_kib()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// How far resident memory grows from now on, read from the process's peak
// (no /proc needed). The peak may lie above what is resident now, which would
// hide growth up to it, so blocks are touched until the peak rises: from then
// on it is the present, and every byte more shows.
class Growth {
public:
    Growth()
    {
        const long before = peak_resident_kib();
        while (peak_resident_kib() < before + block_kib && held_.size() < max_blocks) {
            held_.push_back(std::make_unique<char[]>(block_kib * 1024));
            std::memset(held_.back().get(), 1, block_kib * 1024);
        }
        EXPECT_LT(held_.size(), max_blocks) << "the peak of resident memory does not move";
        start_kib_ = peak_resident_kib();
    }
    long bytes() const { return (peak_resident_kib() - start_kib_) * 1024; }

private:
    static constexpr long block_kib = 1024;
    static constexpr size_t max_blocks = 512;
    std::vector<std::unique_ptr<char[]>> held_;
    long start_kib_ = 0;
};

}  // namespace

TEST(KeyFlood, HundredThousandMessagesAllHandledInOrderInBoundedMemory)
{
    TempFolder dir("flood");
    draw_assets(dir.path());

    std::vector<std::string> expected;
    std::unique_ptr<Growth> growth;
    long queued_bytes = -1;
    int result = run_game(dir.path(), [&](long call) {
        if (call == 0) {
            seam::clear_journal();
            growth = std::make_unique<Growth>();
            expected = send_flood();
            queued_bytes = growth->bytes();
        } else {
            seam::press_key(VK_ESCAPE);
        }
    });

    EXPECT_EQ(result, 0);
    // One frame per level key, nothing for the rest, and not a timed frame
    // among them: messages come first.
    EXPECT_EQ(count_of(seam::journal(), "Flip"), expected.size());
    EXPECT_EQ(texts_at(seam::journal(), 520, 66), expected);
    // 100 000 messages are a few megabytes at most.
    ASSERT_GE(queued_bytes, 0);
    EXPECT_LT(queued_bytes, 32L << 20);
}
