// A queue holds 10 000 messages, as a thread's queue does on Windows. Filled to
// the brim, every message in it is handled in the order sent, a post past it is
// refused and loses nothing else, an SDL event that comes meanwhile waits for
// room, and floods one after the other keep the queue's memory small.
#include "tests/support/scenario_test.h"

#include "game/state.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

enum {
    QUEUE_LIMIT = 10000,
    PRESSES = QUEUE_LIMIT / 2,
    LEVEL_EVERY = 50
};  // a press posts key-down and key-up

std::string level_text(int level)
{
    return std::string("Level - ") + (level < 10 ? "  " : " ") + std::to_string(level);
}

// A full queue of presses. Level keys walk from the game's level up to 10 and
// back down to 1, so every one of them moves the level and draws a frame
// showing it; Pause between games does nothing and draws nothing, and fills
// the queue between them. Returns the level texts the frames must show.
std::vector<std::string> fill_queue()
{
    std::vector<std::string> levels;
    int next = level, step = level == 10 ? -1 : +1;
    for (int i = 0; i < PRESSES; i++) {
        bool posted = false;
        if (i % LEVEL_EVERY != 0) {
            posted = seam::press_key(VK_PAUSE);
        } else {
            if ((step > 0 && next == 10) || (step < 0 && next == 1))
                step = -step;
            posted = seam::press_key(step > 0 ? VK_ADD : VK_SUBTRACT);
            next += step;
            levels.push_back(level_text(next));
        }
        EXPECT_TRUE(posted) << "press " << i << " of " << PRESSES << " refused";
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
    long bytes() const
    {
        return (peak_resident_kib() - start_kib_) * 1024;
    }

private:
    static constexpr long block_kib = 1024;
    static constexpr size_t max_blocks = 512;
    std::vector<std::unique_ptr<char[]>> held_;
    long start_kib_ = 0;
};

// In the bitmaps players get.
class KeyFlood : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        draw_assets(dir_);
    }
};

}  // namespace

TEST_F(KeyFlood, AFullQueueIsHandledInOrderAndThePostPastItIsRefused)
{
    std::vector<std::string> expected;
    size_t flips_after_flood = 0, flips_then = 0;
    bool refused_key = false, refused_message = false;
    act([&] {
        seam::clear_journal();
        // A timed step is due from now on, and must wait for the flood.
        advance(2000);
        expected = fill_queue();
        refused_key = !seam::press_key(VK_ADD);
        refused_message = !seam::post_message(WM_KEYDOWN, VK_ADD, 1);
    });
    act([&] { flips_after_flood = count_of(seam::journal(), "Flip"); });
    act([&] {
        // Play goes on: the due step came, then another full queue, and
        // the window's close from SDL while no message fits.
        flips_then = count_of(seam::journal(), "Flip");
        const std::vector<std::string> more = fill_queue();
        expected.insert(expected.end(), more.begin(), more.end());
        seam::request_close();
    });
    act([] {
        ADD_FAILURE() << "the close that came while the queue was full was lost";
        seam::press_key(VK_ESCAPE);
    });
    int result = run_winmain();

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(refused_key);
    EXPECT_TRUE(refused_message);
    // One frame per level key, in order, and not the refused one: the first
    // flood's and then, after one timed step, the second's; the close ended
    // the program only once both were handled.
    const size_t first_flood = expected.size() / 2;
    EXPECT_EQ(flips_after_flood, first_flood) << "a timed step came before the queue was empty";
    EXPECT_EQ(flips_then, first_flood + 1) << "no timed step after the flood";
    std::vector<std::string> shown = texts_at(seam::journal(), 520, 66);
    ASSERT_EQ(shown.size(), expected.size() + 1);
    shown.erase(shown.begin() + (long)first_flood);  // the timed step's
    EXPECT_EQ(shown, expected);
}

// The ring is written from end to end as floods come and go: once the first flood has
// touched its slots, six more (60 000 messages) touch no more memory than a little of
// the seam's own bookkeeping. Measured from after the first, so that where the heap
// happens to place the records of the pictures shown cannot pass for the queue.
TEST_F(KeyFlood, FloodAfterFloodKeepsTheQueueSmall)
{
    enum { FLOODS = 7 };
    std::unique_ptr<Growth> growth;
    long grown_bytes = -1;
    act([&] {
        // With the journal and the recorded picture off nothing else in the run
        // allocates or first touches memory.
        seam::set_journal(false);
        seam::set_picture(false);
        fill_queue();
    });
    act([&] {
        growth = std::make_unique<Growth>();
        fill_queue();
    });
    for (int i = 2; i < FLOODS; i++)
        act([] { fill_queue(); });
    act([&] {
        grown_bytes = growth->bytes();
        seam::press_key(VK_ESCAPE);
    });
    int result = run_winmain();

    EXPECT_EQ(result, 0);
    ASSERT_GE(grown_bytes, 0);
    EXPECT_LT(grown_bytes, 1L << 20);
}

// Keys one at a time, each handled before the next, as a player types: the queue is
// empty after each, so it starts again at its first slot every time. 20 000 presses
// (40 000 messages, four times round the ring) touch no more memory than the first;
// and the game still answers a key after them.
TEST_F(KeyFlood, SinglePressesKeepToTheQueuesFirstSlots)
{
    enum { SINGLE_PRESSES = 20000 };
    std::unique_ptr<Growth> growth;
    long grown_bytes = -1;
    int presses = 0;
    int level_before = 0, level_after = 0;
    act([&] {
        seam::set_journal(false);
        growth = std::make_unique<Growth>();
    });
    // Pause with no game does nothing and draws nothing: only the queue is at work.
    then([&] {
        seam::press_key(VK_PAUSE);
        return ++presses == SINGLE_PRESSES;
    });
    act([&] {
        grown_bytes = growth->bytes();
        level_before = level;
        seam::press_key(VK_ADD);
    });
    act([&] {
        level_after = level;
        seam::press_key(VK_ESCAPE);
    });
    int result = run_winmain();

    EXPECT_EQ(result, 0);
    EXPECT_EQ(presses, SINGLE_PRESSES);
    ASSERT_GE(grown_bytes, 0);
#if !defined(__SANITIZE_ADDRESS__)
    // Under the sanitizer its quarantine keeps every small block the run frees.
    EXPECT_LT(grown_bytes, 128L << 10) << "the ring is 400 KB";
#endif
    EXPECT_EQ(level_after, level_before + 1) << "the key after them";
}
