// A folder that someone else has set up against the player: a FIFO, a device,
// a folder or a link where the table or its temporary file should be. Nothing
// there may hang the game, and the save replaces nothing but the player's own
// table; where it cannot save it says so and leaves everything as it was.
#include "tests/hiscore_file/hiscore_fixture.h"

#include "errors/messages.h"
#include "scores/file.h"
#include "scores/table.h"

#include <functional>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The bytes of someone else's file that a planted link leads to.
const Bytes victim_bytes(128, 'v');
const uid_t nobody = 65534;

// A test that blocks in an open is ended by the alarm instead of hanging.
class HostileFolderTest : public HiscoreFileTest {
protected:
    void SetUp() override
    {
        HiscoreFileTest::SetUp();
        alarm(30);
    }
    void TearDown() override
    {
        alarm(0);
        HiscoreFileTest::TearDown();
    }

    static mode_t kind_of(const char *name)
    {
        struct stat st = {};
        return lstat(name, &st) == 0 ? st.st_mode & S_IFMT : 0;
    }
};

struct Planted {
    const char *name;
    bool needs_root;
    std::function<void()> plant;  // in the test's own folder
    bool loads;                   // reading through it is harmless
};

void PrintTo(const Planted &p, std::ostream *os)
{
    *os << p.name;
}

void make_node(const char *name)
{
    // The memory device's null: writing to it would do nothing, but the save
    // must not even replace it.
    ASSERT_EQ(mknod(name, S_IFCHR | 0666, makedev(1, 3)), 0);
}

void plant_foreign_link()
{
    write_file("victim", victim_bytes);
    fs::create_symlink("victim", "hiscores.txt");
    ASSERT_EQ(lchown("hiscores.txt", nobody, nobody), 0);
}

class WhatStandsForTheTable : public HostileFolderTest,
                              public ::testing::WithParamInterface<Planted> {};

TEST_P(WhatStandsForTheTable, IsNeitherWaitedOnNorReplaced)
{
    const Planted &p = GetParam();
    if (p.needs_root && geteuid() != 0)
        GTEST_SKIP() << "making a device node or another user's link needs root";
    p.plant();
    const mode_t kind = kind_of("hiscores.txt");

    EXPECT_EQ(load_hiscores(), p.loads ? 1 : 0);
    EXPECT_EQ(ErrStr, p.loads ? nullptr : Err_Hiscore_File);

    ErrStr = nullptr;
    clearhiscores();
    EXPECT_EQ(savehiscores(), 0);
    EXPECT_EQ(ErrStr, Err_Save_Hiscores);
    EXPECT_STREQ(ErrStr, "Error Saving hiscores.txt");
    EXPECT_EQ(kind_of("hiscores.txt"), kind) << "what stood there was replaced";
    if (kind_of("victim") == S_IFREG) {
        EXPECT_EQ(read_file("victim"), victim_bytes);
    }
    for (const auto &entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().rfind("hiscores.txt.new", 0), std::string::npos)
            << "left behind: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Each, WhatStandsForTheTable,
    ::testing::Values(
        Planted{"Fifo", false, [] { ASSERT_EQ(mkfifo("hiscores.txt", 0666), 0); }, false},
        Planted{"LinkToAFifo",
                false,
                [] {
                    ASSERT_EQ(mkfifo("victim", 0666), 0);
                    fs::create_symlink("victim", "hiscores.txt");
                },
                false},
        Planted{"Folder", false, [] { fs::create_directory("hiscores.txt"); }, false},
        Planted{"DeviceNode", true, [] { make_node("hiscores.txt"); }, false},
        Planted{"LinkToADeviceNode",
                true,
                [] {
                    make_node("victim");
                    fs::create_symlink("victim", "hiscores.txt");
                },
                false},
        // Reading another user's link does no harm; writing through it would
        // let them choose what the player's save destroys.
        Planted{"LinkOfAnotherUser", true, plant_foreign_link, true}),
    [](const auto &info) { return std::string(info.param.name); });

// A table this user may not write stays whole and its owner's: the rename
// would otherwise have made it the player's.
TEST_F(HostileFolderTest, TableOfAnotherUserStaysTheirs)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a file of another user's needs root to make";
    const Bytes old = numbered_file();
    write_file(old);
    ASSERT_EQ(chmod(".", 01777), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(10);
        clearhiscores();
        int saved = savehiscores();
        _exit(saved == 0 && ErrStr == Err_Save_Hiscores ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 10) << "could not become nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail with its message";
    EXPECT_EQ(read_file(), old);
    struct stat st = {};
    ASSERT_EQ(stat("hiscores.txt", &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
}

struct PlantedTemporary {
    const char *name;
    std::function<void()> plant;  // at "hiscores.txt.new"
    std::function<void()> check;  // it is as it was
};

void PrintTo(const PlantedTemporary &p, std::ostream *os)
{
    *os << p.name;
}

class PlantedTemporaryName : public HostileFolderTest,
                             public ::testing::WithParamInterface<PlantedTemporary> {};

// The save's own file is made afresh under a name no one could plant, so
// what stands under the old fixed name neither stops it nor is written.
TEST_P(PlantedTemporaryName, NeitherStopsTheSaveNorIsWritten)
{
    write_file(numbered_file());
    GetParam().plant();
    clearhiscores();
    hiscores[0] = 7;
    EXPECT_EQ(savehiscores(), 1);
    EXPECT_EQ(ErrStr, nullptr);
    EXPECT_EQ(kind_of("hiscores.txt"), static_cast<mode_t>(S_IFREG));
    Bytes saved = read_file();
    ASSERT_EQ(saved.size(), 80u);
    EXPECT_EQ(saved[40], 7);
    GetParam().check();

    // And the table still loads as it was saved.
    hiscores[0] = 0;
    EXPECT_EQ(load_hiscores(), 1);
    EXPECT_EQ(hiscores[0], 7);
}

INSTANTIATE_TEST_SUITE_P(
    Each, PlantedTemporaryName,
    ::testing::Values(
        PlantedTemporary{"LinkToAnotherFile",
                         [] {
                             write_file("victim", victim_bytes);
                             fs::create_symlink("victim", "hiscores.txt.new");
                         },
                         [] {
                             EXPECT_EQ(read_file("victim"), victim_bytes);
                             EXPECT_TRUE(fs::is_symlink(fs::symlink_status("hiscores.txt.new")));
                         }},
        PlantedTemporary{"Fifo",
                         [] { ASSERT_EQ(mkfifo("hiscores.txt.new", 0666), 0); },
                         [] { EXPECT_TRUE(fs::is_fifo(fs::symlink_status("hiscores.txt.new"))); }},
        PlantedTemporary{"Folder",
                         [] { fs::create_directories("hiscores.txt.new/keep"); },
                         [] { EXPECT_TRUE(fs::is_directory("hiscores.txt.new/keep")); }}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
