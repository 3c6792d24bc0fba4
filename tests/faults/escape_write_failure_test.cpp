// Escape when the table cannot be written: a read-only folder, a full disk,
// a write cut short. The old file stays whole and the program ends with 0.
#include "tests/faults/fault_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const Bytes old_table = table_file({"OLD", "ONE", "TWO", "SIX", "TEN", "AAA", "BBB", "CCC", "DDD", "EEE"},
                                   {500, 400, 300, 200, 100, 50, 40, 30, 20, 10});

// Delete clears the table, so the save has something new to write; then Escape.
void clear_then_escape(long call)
{
    seam::press_key(call == 0 ? VK_DELETE : VK_ESCAPE);
}

bool can_create_file_in(const std::string &dir)
{
    std::string probe = dir + "/probe";
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

// Fills the file system that holds dir until a write no longer fits.
void fill_up(const std::string &dir)
{
    FILE *f = std::fopen((dir + "/filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::setvbuf(f, nullptr, _IONBF, 0);
    static const char block[65536] = {};
    size_t chunk = sizeof block;
    while (chunk > 0) {
        if (std::fwrite(block, 1, chunk, f) != chunk)
            chunk /= 2;
    }
    std::fclose(f);
    // Not one more page fits.
    FILE *probe = std::fopen((dir + "/probe").c_str(), "wb");
    ASSERT_NE(probe, nullptr);
    bool fitted = std::fwrite(block, 1, 4096, probe) == 4096 && std::fflush(probe) == 0;
    std::fclose(probe);
    std::remove((dir + "/probe").c_str());
    ASSERT_FALSE(fitted) << "the disk is not full";
}

}  // namespace

TEST(EscapeWriteFailure, ReadOnlyFolderKeepsTheOldFile)
{
    std::string dir = make_temp_dir("read-only");
    draw_assets(dir);
    write_file(dir + "/hiscores.txt", old_table);
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        chmod(entry.path().c_str(), 0444);
    chmod(dir.c_str(), 0555);

    // Root writes anywhere, so the game runs as nobody there.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(10);
        if (can_create_file_in(dir))
            _exit(11);
        int result = run_game(dir, clear_then_escape);
        _exit(result == 0 && seam::message_boxes().empty() ? 0 : 12);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the game did not end by itself";
    EXPECT_NE(WEXITSTATUS(status), 10) << "could not become nobody";
    EXPECT_NE(WEXITSTATUS(status), 11) << "the folder was writable after all";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "WinMain did not return 0, or showed a message";
    EXPECT_EQ(read_file(dir + "/hiscores.txt"), old_table);

    chmod(dir.c_str(), 0755);
    std::filesystem::remove_all(dir);
}

TEST(EscapeWriteFailure, FullDiskKeepsTheOldFile)
{
    // A small tmpfs of our own, in this test's own mount namespace.
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root; the cut-short write stands in";
    std::string dir = make_temp_dir("full-disk");
    ASSERT_EQ(mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=2m"), 0) << std::strerror(errno);
    draw_assets(dir);
    write_file(dir + "/hiscores.txt", old_table);
    fill_up(dir);

    EXPECT_EQ(run_game(dir, clear_then_escape), 0);
    EXPECT_TRUE(seam::message_boxes().empty());
    EXPECT_EQ(read_file(dir + "/hiscores.txt"), old_table);

    umount(dir.c_str());
    std::filesystem::remove_all(dir);
}

TEST(EscapeWriteFailure, WriteCutShortKeepsTheOldFile)
{
    std::string dir = make_temp_dir("cut-short");
    draw_assets(dir);
    write_file(dir + "/hiscores.txt", old_table);

    // Files may grow to 40 bytes only from the Escape on: the save's write
    // stops halfway, as on a disk that fills up while it is written.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    int result = run_game(dir, [&](long call) {
        if (call > 0) {
            rlimit cut = before;
            cut.rlim_cur = 40;
            setrlimit(RLIMIT_FSIZE, &cut);
        }
        clear_then_escape(call);
    });
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(seam::message_boxes().empty());
    EXPECT_EQ(read_file(dir + "/hiscores.txt"), old_table);
    std::filesystem::remove_all(dir);
}
