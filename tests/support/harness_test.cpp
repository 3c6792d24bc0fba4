// The harness's own promises, which every forking or folder-changing test
// leans on: a child never runs on into the test framework, a folder with
// read-only parts inside still goes, a working folder and an ignored signal
// come back as they were; and the seeds the tests use draw the pieces they are
// known for.
#include "game/chance.h"
#include "game/state.h"
#include "tests/support/child.h"
#include "tests/support/scenario_test.h"

#include <gtest/gtest-spi.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whatever a failing child prints goes nowhere: the failure is its exit code.
void quiet()
{
    std::fflush(nullptr);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
}

struct ChildCase {
    const char *what;
    int (*body)();
    int exit_code;
};

const ChildCase child_cases[] = {
    {"returns its code", [] { return 7; }, 7},
    {"throws",
     []() -> int {
         quiet();
         throw std::runtime_error("out of the body");
     },
     CHILD_FAILED},
    {"fails an assertion",
     [] {
         quiet();
         ADD_FAILURE() << "in the child";
         return 0;
     },
     CHILD_FAILED},
};

TEST(ForkedChild, EndsWithExitWhateverItMeets)
{
    for (const ChildCase &c : child_cases) {
        SCOPED_TRACE(c.what);
        int status = wait_child(fork_child(c.body));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exit_code);
    }
}

TEST(TempFolder, GoesWithReadOnlyFoldersAndFilesInside)
{
    fs::path kept;
    {
        TempFolder folder("read-only-inside");
        kept = folder.path();
        EXPECT_EQ(fs::status(kept).permissions() & fs::perms::others_exec, fs::perms::others_exec)
            << "a child that is not the owner could not enter";
        fs::create_directories(kept / "a" / "b");
        write_file(kept / "a" / "b" / "file", {1, 2, 3});
        chmod((kept / "a" / "b" / "file").c_str(), 0444);
        chmod((kept / "a" / "b").c_str(), 0555);
        chmod((kept / "a").c_str(), 0555);
        chmod(kept.c_str(), 0555);
    }
    EXPECT_FALSE(fs::exists(kept));
}

// Kept by the test or by the setting, a folder stays, for a person to look into.
TEST(TempFolder, StaysWhenKeptOrWithTheSetting)
{
    for (bool by_setting : {false, true}) {
        SCOPED_TRACE(by_setting ? "BLOKFALL_KEEP_TEMP=1" : "keep()");
        fs::path kept;
        if (by_setting)
            setenv("BLOKFALL_KEEP_TEMP", "1", 1);
        {
            TempFolder folder("kept");
            kept = folder.path();
            write_file(kept / "file", {1});
            if (!by_setting)
                folder.keep();
        }
        unsetenv("BLOKFALL_KEEP_TEMP");
        EXPECT_EQ(read_file(kept / "file"), Bytes{1});
        std::error_code ec;
        fs::remove_all(kept, ec);
    }
}

TEST(InFolder, GoesBackWhereItWas)
{
    const fs::path start = fs::current_path();
    TempFolder folder("in-folder");
    {
        InFolder in(folder.path());
        EXPECT_EQ(fs::current_path(), fs::canonical(folder.path()));
    }
    EXPECT_EQ(fs::current_path(), start);
}

TEST(IgnoredSignal, PutsBackWhatWasThere)
{
    struct sigaction mine = {};
    mine.sa_handler = [](int) {};
    sigemptyset(&mine.sa_mask);
    struct sigaction before = {};
    ASSERT_EQ(sigaction(SIGUSR1, &mine, &before), 0);
    {
        IgnoredSignal ignored(SIGUSR1);
        struct sigaction now = {};
        sigaction(SIGUSR1, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
    }
    struct sigaction after = {};
    sigaction(SIGUSR1, &before, &after);
    EXPECT_EQ(after.sa_handler, mine.sa_handler);
}

TEST(KnownSeeds, DrawTheirPieces)
{
    for (const KnownSeed &known : known_seeds()) {
        seed_chance(known.seed);
        std::vector<int> drawn;
        for (size_t i = 0; i < known.pieces.size(); i++)
            drawn.push_back(draw_piece());
        EXPECT_EQ(drawn, known.pieces) << "seed " << known.seed;
    }
}

TEST(KnownSeeds, AreFoundByTheirPiecesOrTheirFirstPieces)
{
    EXPECT_EQ(seed_for_pieces({0, 0, 0, 0, 0, 1}), 135528u);
    EXPECT_EQ(seed_for_pieces({2, 5}), 1093u);
    EXPECT_NONFATAL_FAILURE(seed_for_pieces({6, 6, 6, 6, 6, 6, 6}), "no known seed");
}

class Script : public ScenarioTest {};

// A script that runs out, or a run that outlasts its bound, fails the test and
// still ends the run: the window is closed for it.
TEST_F(Script, ThatRunsOutOrRunsTooLongFailsAndEndsTheRun)
{
    key(VK_RETURN);
    EXPECT_NONFATAL_FAILURE(run_winmain(), "the script ran out before the program ended");

    until([] { return false; }, [this] { advance(1); });
    EXPECT_NONFATAL_FAILURE(run_winmain(1000, nullptr, 500), "still going after 500 idle moments");
    EXPECT_GE(now_ms(), 1000u + 490) << "the run ended before its bound";
}

class SeedSetting : public ScenarioTest {
protected:
    void TearDown() override
    {
        unsetenv("BLOKFALL_SEED");
        ScenarioTest::TearDown();
    }
};

// A known seed given to start-up through BLOKFALL_SEED: the game's first
// piece and the preview are its first two pieces, and the timed fall goes on.
TEST_F(SeedSetting, StartUpTakesTheSeedFromTheSetting)
{
    setenv("BLOKFALL_SEED", std::to_string(seed_for_pieces({2, 5, 3})).c_str(), 1);
    int first = -1, preview = -1, second = -1;
    size_t flips_before_fall = 0, flips_after_fall = 0;
    key(VK_RETURN);
    act([&] {
        first = current_block.color;
        preview = next_block;
        flips_before_fall = count_of("Flip");
        advance(720);
    });
    act([&] {
        flips_after_fall = count_of("Flip");
        for (int i = 0; i < 20; i++)
            seam::press_key(VK_DOWN);
    });
    act([&] {
        second = current_block.color;
        seam::press_key(VK_ESCAPE);
    });
    EXPECT_EQ(run_winmain(), 0);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(preview, 5);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(flips_after_fall, flips_before_fall + 1) << "no timed step after the start";
}

}  // namespace
