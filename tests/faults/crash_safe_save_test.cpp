// A save killed at any moment: a child process saves two tables in turn, as
// fast as it can, and is killed with SIGKILL at a random moment, a thousand
// times. The file is always one table or the other, whole.
#include "tests/support/child.h"
#include "tests/support/harness.h"

#include "scores/file.h"
#include "scores/number_text.h"
#include "scores/table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::array<const char *, 10> old_names = {
    "OLD", "ONE", "TWO", "SIX", "TEN", "AAA", "BBB", "CCC", "DDD", "EEE"};
const std::array<int, 10> old_counts = {500, 400, 300, 200, 100, 50, 40, 30, 20, 10};
const std::array<const char *, 10> new_names = {
    "NEW", "ZED", "YYY", "XXX", "WWW", "VVV", "UUU", "TTT", "SSS", "RRR"};
const std::array<int, 10> new_counts = {999, 998, 997, 996, 995, 994, 993, 992, 991, 990};

void hold_table(const std::array<const char *, 10> &names, const std::array<int, 10> &counts)
{
    for (int i = 0; i < 10; i++) {
        std::memset(hiscorenames[i], 0, 4);
        std::memcpy(hiscorenames[i], names[i], 3);
        hiscores[i] = counts[i];
        num_to_text(counts[i], hiscorestext[i]);
    }
}

[[noreturn]] void save_forever()
{
    for (;;) {
        hold_table(new_names, new_counts);
        savehiscores();
        hold_table(old_names, old_counts);
        savehiscores();
    }
}

}  // namespace

TEST(CrashSafeSave, KilledAtRandomMomentsLeavesTheOldOrTheNewTable)
{
    TempFolder dir("kill");
    const fs::path file = dir.path() / "hiscores.txt";
    const Bytes old_bytes = table_file(old_names, old_counts);
    const Bytes new_bytes = table_file(new_names, new_counts);
    write_file(file, old_bytes);
    InFolder in(dir.path());

    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> delay_us(0, 2000);
    int saw_new = 0;
    for (int run = 0; run < 1000; run++) {
        pid_t child = fork_child([]() -> int { save_forever(); });
        ASSERT_GT(child, 0);
        usleep(static_cast<useconds_t>(delay_us(random)));
        kill(child, SIGKILL);
        int status = wait_child(child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, with status " << status;

        Bytes now = read_file(file);
        ASSERT_TRUE(now == old_bytes || now == new_bytes)
            << "after kill " << run << " the file holds " << now.size()
            << " bytes of neither table";
        saw_new += now == new_bytes;
    }
    // The kills did land among saves, not before the first one.
    EXPECT_GT(saw_new, 0);
}
