// Escape when the table cannot be written: a read-only folder, a full disk,
// a write cut short. The old file stays whole and the program ends with 0.
#include "tests/support/child.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

bool can_create_file_in(const fs::path &dir)
{
    std::string probe = (dir / "probe").string();
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

// Fills the file system that holds dir until a write no longer fits.
void fill_up(const fs::path &dir)
{
    FILE *f = std::fopen((dir / "filler").c_str(), "wb");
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
    FILE *probe = std::fopen((dir / "probe").c_str(), "wb");
    ASSERT_NE(probe, nullptr);
    bool fitted = std::fwrite(block, 1, 4096, probe) == 4096 && std::fflush(probe) == 0;
    std::fclose(probe);
    std::remove((dir / "probe").c_str());
    ASSERT_FALSE(fitted) << "the disk is not full";
}

// Unmounts on the way out, before the folder under it goes.
struct Unmount {
    fs::path dir;
    ~Unmount() { umount(dir.c_str()); }
};

// The limit on file sizes as it was, put back at the latest on the way out.
class FileSizeLimit {
public:
    FileSizeLimit() { getrlimit(RLIMIT_FSIZE, &before_); }
    ~FileSizeLimit() { lift(); }
    void cut_to(rlim_t bytes)
    {
        rlimit cut = before_;
        cut.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cut);
    }
    void lift() { setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_ = {};
};

}  // namespace

TEST(EscapeWriteFailure, ReadOnlyFolderKeepsTheOldFile)
{
    TempFolder top("read-only");
    const fs::path dir = top.path() / "game";
    fs::create_directory(dir);
    draw_assets(dir);
    write_file(dir / "hiscores.txt", old_table);
    for (const auto &entry : fs::directory_iterator(dir))
        chmod(entry.path().c_str(), 0444);
    chmod(dir.c_str(), 0555);

    // Root writes anywhere, so the game runs as nobody there. The child starts
    // in a folder open to all, so that it can come back out of the game's.
    InFolder in(top.path());
    pid_t child = fork_child([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return 10;
        if (can_create_file_in(dir))
            return 11;
        int result = run_game(dir, clear_then_escape);
        return result == 0 && seam::message_boxes().empty() ? 0 : 12;
    });
    int status = wait_child(child);
    ASSERT_TRUE(WIFEXITED(status)) << "the game did not end by itself";
    EXPECT_NE(WEXITSTATUS(status), 10) << "could not become nobody";
    EXPECT_NE(WEXITSTATUS(status), 11) << "the folder was writable after all";
    EXPECT_NE(WEXITSTATUS(status), CHILD_FAILED) << "the child threw or failed an assertion";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "WinMain did not return 0, or showed a message";
    EXPECT_EQ(read_file(dir / "hiscores.txt"), old_table);
}

TEST(EscapeWriteFailure, FullDiskKeepsTheOldFile)
{
    // A small tmpfs of our own, in this test's own mount namespace.
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root; the cut-short write stands in";
    TempFolder dir("full-disk");
    ASSERT_EQ(mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=2m"), 0) << std::strerror(errno);
    Unmount unmount{dir.path()};
    draw_assets(dir.path());
    write_file(dir.path() / "hiscores.txt", old_table);
    fill_up(dir.path());

    EXPECT_EQ(run_game(dir.path(), clear_then_escape), 0);
    EXPECT_TRUE(seam::message_boxes().empty());
    EXPECT_EQ(read_file(dir.path() / "hiscores.txt"), old_table);
}

TEST(EscapeWriteFailure, WriteCutShortKeepsTheOldFile)
{
    TempFolder dir("cut-short");
    draw_assets(dir.path());
    write_file(dir.path() / "hiscores.txt", old_table);

    // Files may grow to 40 bytes only from the Escape on: the save's write
    // stops halfway, as on a disk that fills up while it is written. The
    // signal such a write raises is ignored until this test ends.
    IgnoredSignal no_size_signal(SIGXFSZ);
    FileSizeLimit limit;
    int result = run_game(dir.path(), [&](long call) {
        if (call > 0)
            limit.cut_to(40);
        clear_then_escape(call);
    });
    limit.lift();

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(seam::message_boxes().empty());
    EXPECT_EQ(read_file(dir.path() / "hiscores.txt"), old_table);
}
