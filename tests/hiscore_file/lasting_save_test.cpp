// What a save leaves beyond its 80 bytes: the file on disk before it takes the
// table's place and the folder after it; a link to the table still a link;
// the table's permissions as they were.
#include "tests/hiscore_file/disk_spy.h"
#include "tests/hiscore_file/hiscore_fixture.h"

#include "errors/messages.h"
#include "scores/file.h"
#include "scores/table.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class LastingSaveTest : public HiscoreFileTest {
protected:
    void SetUp() override
    {
        HiscoreFileTest::SetUp();
        // Known, so that a file made afresh (0644) differs from every kept mode.
        old_umask_ = umask(022);
        disk_spy::reset("hiscores.txt");
        clearhiscores();
        hiscores[0] = 7;
    }
    void TearDown() override
    {
        disk_spy::reset("");
        umask(old_umask_);
        HiscoreFileTest::TearDown();
    }

    // The bytes of the table the tests save: blank names, a first count of 7.
    static Bytes saved_table()
    {
        Bytes bytes;
        for (int i = 0; i < 10; i++)
            bytes.insert(bytes.end(), {32, 32, 32, 0});
        bytes.insert(bytes.end(), {7, 0, 0, 0});
        bytes.insert(bytes.end(), 36, 0);
        return bytes;
    }
    static ino_t inode(const char *name)
    {
        struct stat st = {};
        return stat(name, &st) == 0 ? st.st_ino : 0;
    }
    static unsigned mode(const char *name)
    {
        struct stat st = {};
        return stat(name, &st) == 0 ? st.st_mode & 07777 : 0;
    }
    static std::vector<std::string> names_in(const char *folder)
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    mode_t old_umask_ = 0;
};

TEST_F(LastingSaveTest, FileReachesTheDiskBeforeTheRenameAndTheFolderAfterIt)
{
    write_file(numbered_file());
    const ino_t old_file = inode("hiscores.txt");
    savehiscores();

    ASSERT_EQ(read_file(), saved_table());
    const ino_t new_file = inode("hiscores.txt");
    ASSERT_NE(new_file, old_file);
    const std::vector<disk_spy::Flush> &flushes = disk_spy::flushes();
    ASSERT_EQ(flushes.size(), 2u);
    // The bytes that now stand under the table's name, flushed while the old
    // file still stood there.
    EXPECT_FALSE(flushes[0].folder);
    EXPECT_EQ(flushes[0].flushed, new_file);
    EXPECT_EQ(flushes[0].watched_then, old_file);
    // Then the folder, once it records the new file under that name.
    EXPECT_TRUE(flushes[1].folder);
    EXPECT_EQ(flushes[1].flushed, inode("."));
    EXPECT_EQ(flushes[1].watched_then, new_file);
}

TEST_F(LastingSaveTest, DiskRefusingTheFileLeavesTheOldTableInPlace)
{
    const Bytes old = numbered_file();
    write_file(old);
    const ino_t old_file = inode("hiscores.txt");
    disk_spy::refuse_files();
    EXPECT_EQ(savehiscores(), 0);
    EXPECT_EQ(ErrStr, Err_Save_Hiscores);

    EXPECT_EQ(read_file(), old);
    EXPECT_EQ(inode("hiscores.txt"), old_file);
    EXPECT_EQ(names_in("."), std::vector<std::string>{"hiscores.txt"});
    for (const disk_spy::Flush &flush : disk_spy::flushes())
        EXPECT_FALSE(flush.folder) << "the folder was flushed after a refused file";
}

// Past the rename there is nothing to undo: the new table stands, unflushed,
// and nothing is left beside it.
TEST_F(LastingSaveTest, DiskRefusingTheFolderLeavesTheNewTableAndNoTemporary)
{
    write_file(numbered_file());
    disk_spy::refuse_folders();
    EXPECT_EQ(savehiscores(), 1);
    EXPECT_EQ(ErrStr, nullptr);

    EXPECT_EQ(read_file(), saved_table());
    EXPECT_EQ(names_in("."), std::vector<std::string>{"hiscores.txt"});
    ASSERT_FALSE(disk_spy::flushes().empty());
    EXPECT_TRUE(disk_spy::flushes().back().folder);
}

struct LinkCase {
    const char *what;
    std::vector<std::pair<const char *, const char *>> links;  // name, what it points at
    bool table_exists;
};

void PrintTo(const LinkCase &c, std::ostream *out)
{
    *out << c.what;
}

class SaveThroughLinks : public LastingSaveTest, public ::testing::WithParamInterface<LinkCase> {};

// The table's own file lies in store/; "hiscores.txt" leads there through links.
TEST_P(SaveThroughLinks, ReplacesTheTableAndKeepsEveryLink)
{
    const LinkCase &c = GetParam();
    fs::create_directory("store");
    if (c.table_exists) {
        write_file(numbered_file(), "store/table.bin");
        fs::permissions("store/table.bin", fs::perms(0640));
    }
    std::vector<fs::path> targets;
    for (const auto &[name, points_at] : c.links) {
        std::string target = points_at;
        if (target.rfind("/", 0) == 0)
            target = (dir_ / target.substr(1)).string();
        fs::create_symlink(target, name);
        targets.push_back(target);
    }
    disk_spy::reset("store/table.bin");
    EXPECT_EQ(savehiscores(), 1);

    EXPECT_EQ(read_file("store/table.bin"), saved_table());
    EXPECT_EQ(read_file(), saved_table());
    for (size_t i = 0; i < c.links.size(); i++) {
        const char *name = c.links[i].first;
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(name))) << name;
        EXPECT_EQ(fs::read_symlink(name), targets[i]) << name;
    }
    if (c.table_exists) {
        EXPECT_EQ(mode("store/table.bin"), 0640u);
    }
    // The rename happened beside the table, and that folder went to disk.
    for (const char *folder : {".", "store"})
        for (const std::string &name : names_in(folder))
            EXPECT_EQ(name.find(".new"), std::string::npos) << "left behind: " << name;
    ASSERT_FALSE(disk_spy::flushes().empty());
    EXPECT_TRUE(disk_spy::flushes().back().folder);
    EXPECT_EQ(disk_spy::flushes().back().flushed, inode("store"));
    EXPECT_EQ(disk_spy::flushes().back().watched_then, inode("store/table.bin"));
}

// A leading "/" stands for the test's folder, so that the link is absolute.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveThroughLinks,
    ::testing::Values(LinkCase{"relative", {{"hiscores.txt", "store/table.bin"}}, true},
                      LinkCase{"absolute", {{"hiscores.txt", "/store/table.bin"}}, true},
                      LinkCase{"chain",
                               {{"hiscores.txt", "a.link"},
                                {"a.link", "store/b.link"},
                                {"store/b.link", "table.bin"}},
                               true},
                      LinkCase{"to_no_file_yet", {{"hiscores.txt", "store/table.bin"}}, false}),
    [](const ::testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.what); });

TEST_F(LastingSaveTest, LinkThatLeadsRoundInALoopIsLeftAlone)
{
    fs::create_symlink("hiscores.txt", "hiscores.txt");
    EXPECT_EQ(savehiscores(), 0);
    EXPECT_EQ(ErrStr, Err_Save_Hiscores);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status("hiscores.txt")));
    EXPECT_EQ(names_in("."), std::vector<std::string>{"hiscores.txt"});
}

TEST_F(LastingSaveTest, TableKeepsItsPermissions)
{
    for (unsigned kept : {0600u, 0640u, 0660u, 0604u, 0755u}) {
        SCOPED_TRACE(kept);
        write_file(numbered_file());
        fs::permissions("hiscores.txt", fs::perms(kept));
        savehiscores();
        EXPECT_EQ(read_file(), saved_table());
        EXPECT_EQ(mode("hiscores.txt"), kept);
    }
}

TEST_F(LastingSaveTest, FreshTableFileGetsTheUsualPermissions)
{
    savehiscores();
    EXPECT_EQ(read_file(), saved_table());
    EXPECT_EQ(mode("hiscores.txt"), 0644u);
}

// Whoever runs it, root included: the mode says read-only, so it stays.
TEST_F(LastingSaveTest, ReadOnlyTableStaysAsItIs)
{
    const Bytes old = numbered_file();
    write_file(old);
    fs::permissions("hiscores.txt", fs::perms(0444));
    EXPECT_EQ(savehiscores(), 0);
    EXPECT_EQ(ErrStr, Err_Save_Hiscores);
    EXPECT_EQ(read_file(), old);
    EXPECT_EQ(mode("hiscores.txt"), 0444u);
    EXPECT_EQ(names_in("."), std::vector<std::string>{"hiscores.txt"});
}

}  // namespace
