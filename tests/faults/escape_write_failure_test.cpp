// Escape when the table cannot be written: a read-only folder, a full disk,
// a write cut short, a table made read-only. The player is told, once, as the
// game ends; the old file stays whole and the program ends with 0.
#include "tests/support/child.h"
#include "tests/support/scenario_test.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const Bytes old_table =
    table_file({"OLD", "ONE", "TWO", "SIX", "TEN", "AAA", "BBB", "CCC", "DDD", "EEE"},
               {500, 400, 300, 200, 100, 50, 40, 30, 20, 10});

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
    ~Unmount()
    {
        umount(dir.c_str());
    }
};

// The limit on file sizes as it was, put back at the latest on the way out.
class FileSizeLimit {
public:
    FileSizeLimit()
    {
        getrlimit(RLIMIT_FSIZE, &before_);
    }
    ~FileSizeLimit()
    {
        lift();
    }
    void cut_to(rlim_t bytes)
    {
        rlimit cut = before_;
        cut.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cut);
    }
    void lift()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
    }

private:
    rlimit before_ = {};
};

// The one message a failed save leaves, shown once the display is gone.
::testing::AssertionResult told_of_failed_save()
{
    const auto &boxes = seam::message_boxes();
    if (boxes.size() != 1 || boxes[0].caption != "Blokfall" ||
        boxes[0].text != "Error Saving hiscores.txt")
        return ::testing::AssertionFailure() << boxes.size() << " message boxes";
    std::vector<std::string> boxes_and_releases;
    for (const auto &entry : seam::journal())
        if (entry.call == "MessageBoxA" || entry.call == "Release")
            boxes_and_releases.push_back(entry.line);
    if (boxes_and_releases.size() < 2 ||
        boxes_and_releases.back() != "MessageBoxA Blokfall Error Saving hiscores.txt")
        return ::testing::AssertionFailure() << "the box came before the display was released";
    return ::testing::AssertionSuccess();
}

class EscapeWriteFailure : public ScenarioTest {
protected:
    // Delete clears the table, so the save has something new to write; then
    // Escape, in the next idle moment.
    void clear(std::function<void()> before_escape = [] {})
    {
        key(VK_DELETE);
        act([before_escape] {
            before_escape();
            seam::press_key(VK_ESCAPE);
        });
    }

    // The game's folder and what is mounted on it go after the fixture has
    // left the folder, so members.
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<Unmount> unmount_;
};

}  // namespace

TEST_F(EscapeWriteFailure, ReadOnlyFolderKeepsTheOldFile)
{
    folder_ = std::make_unique<TempFolder>("read-only");
    const fs::path dir = folder_->path() / "game";
    fs::create_directory(dir);
    draw_assets(dir);
    write_file(dir / "hiscores.txt", old_table);
    for (const auto &entry : fs::directory_iterator(dir))
        chmod(entry.path().c_str(), 0444);
    chmod(dir.c_str(), 0555);
    play_in(dir);

    // Root writes anywhere, so the game runs as nobody there.
    clear();
    pid_t child = fork_child([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return 10;
        if (can_create_file_in(dir))
            return 11;
        int result = run_winmain();
        return result == 0 && told_of_failed_save() ? 0 : 12;
    });
    int status = wait_child(child);
    ASSERT_TRUE(WIFEXITED(status)) << "the game did not end by itself";
    EXPECT_NE(WEXITSTATUS(status), 10) << "could not become nobody";
    EXPECT_NE(WEXITSTATUS(status), 11) << "the folder was writable after all";
    EXPECT_NE(WEXITSTATUS(status), CHILD_FAILED) << "the child threw or failed an assertion";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "WinMain did not return 0, or did not say the save failed";
    EXPECT_EQ(read_file(dir / "hiscores.txt"), old_table);
}

TEST_F(EscapeWriteFailure, FullDiskKeepsTheOldFile)
{
    // A small tmpfs of our own, in this test's own mount namespace.
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root; the cut-short write stands in";
    folder_ = std::make_unique<TempFolder>("full-disk");
    const fs::path dir = folder_->path();
    ASSERT_EQ(mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=2m"), 0) << std::strerror(errno);
    unmount_.reset(new Unmount{dir});
    draw_assets(dir);
    write_file(dir / "hiscores.txt", old_table);
    fill_up(dir);
    play_in(dir);

    clear();
    EXPECT_EQ(run_winmain(), 0);
    EXPECT_TRUE(told_of_failed_save());
    EXPECT_EQ(read_file(dir / "hiscores.txt"), old_table);
}

TEST_F(EscapeWriteFailure, WriteCutShortKeepsTheOldFile)
{
    draw_assets(dir_);
    write_file("hiscores.txt", old_table);

    // Files may grow to 40 bytes only from the Escape on: the save's write
    // stops halfway, as on a disk that fills up while it is written. The
    // signal such a write raises is ignored until this test ends.
    IgnoredSignal no_size_signal(SIGXFSZ);
    FileSizeLimit limit;
    clear([&] { limit.cut_to(40); });
    int result = run_winmain();
    limit.lift();

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(told_of_failed_save());
    EXPECT_EQ(read_file("hiscores.txt"), old_table);
}

// Whoever runs it: the mode says read-only, so the table stays, and the
// player reads why on standard error too.
TEST_F(EscapeWriteFailure, ReadOnlyTableSaysSo)
{
    draw_assets(dir_);
    write_file("hiscores.txt", old_table);
    chmod("hiscores.txt", 0444);
    clear();
    ::testing::internal::CaptureStderr();
    int result = run_winmain();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(told_of_failed_save());
    EXPECT_NE(said.find("Blokfall: Error Saving hiscores.txt\n"), std::string::npos) << said;
    EXPECT_EQ(read_file("hiscores.txt"), old_table);
}
