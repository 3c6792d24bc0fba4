// Each start-up failure, made on demand: its one message, shown once, after
// every display object made so far has been released in order; exit code 0.
#include "scenario.h"

#include "errors/messages.h"

#include <cstdio>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::vector<std::string> chain_releases = {
    "Release back", "Release primary", "Release device"};

struct Failure {
    const char *name;
    std::function<void()> make;  // sets up the failure
    const char *message;
    std::vector<std::string> releases;  // in the order they must come
    int bitmaps_opened;                 // LoadImageA calls, in load order
    bool load_fails = false;            // the last of them made to fail
};

void PrintTo(const Failure &f, std::ostream *os)
{
    *os << f.name;
}

class StartupFailure : public ScenarioTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(StartupFailure, ShowsItsMessageOnceAfterTheReleases)
{
    const Failure &f = GetParam();
    bool had_file = true;
    // A start-up that blocks on a FIFO is ended by the alarm.
    alarm(30);
    // The main loop never runs: the idle hook is never called.
    EXPECT_EQ(run_winmain(1000,
                          [&] {
                              f.make();
                              had_file = std::filesystem::is_regular_file("hiscores.txt");
                          }),
              0);
    alarm(0);
    EXPECT_EQ(idle_calls_, 0);

    ASSERT_EQ(seam::message_boxes().size(), 1u);
    EXPECT_EQ(seam::message_boxes()[0].caption, "Blokfall");
    EXPECT_EQ(seam::message_boxes()[0].text, f.message);
    EXPECT_EQ(ErrStr, nullptr);

    // The releases, then the box, and nothing after it; no frame at all.
    std::vector<std::string> expected_tail = f.releases;
    expected_tail.push_back(std::string("MessageBoxA Blokfall ") + f.message);
    EXPECT_EQ(lines_since(std::min(first_of("Release"), first_of("MessageBoxA"))), expected_tail);
    EXPECT_EQ(seam::live_display_objects(), 0);
    EXPECT_EQ(seam::live_gdi_objects(), 0);
    EXPECT_EQ(count_of(seam::journal(), "Flip"), 0u);

    std::vector<std::string> opened = lines_of(seam::journal(), "LoadImageA");
    std::vector<std::string> expected_opened;
    for (int i = 0; i < f.bitmaps_opened; i++)
        expected_opened.push_back(std::string("LoadImageA ") + bitmap_names[i]);
    // The one whose load fails on demand is the last one opened.
    if (f.load_fails)
        expected_opened.back() += " failed";
    EXPECT_EQ(opened, expected_opened);

    // The file is neither written nor made.
    EXPECT_EQ(std::filesystem::is_regular_file("hiscores.txt"), had_file);
    if (had_file) {
        EXPECT_EQ(read_file("hiscores.txt"), fresh_table_bytes());
    }
    EXPECT_FALSE(std::filesystem::exists("hiscores.txt.new"));
}

std::vector<std::string> releases_of_bitmaps(int loaded)
{
    std::vector<std::string> out;
    for (int i = 0; i < loaded; i++)
        out.push_back(std::string("Release ") + bitmap_names[i]);
    out.insert(out.end(), chain_releases.begin(), chain_releases.end());
    return out;
}

std::vector<Failure> failures()
{
    using seam::Call;
    std::vector<Failure> out = {
        {"RegisterClass",
         [] { seam::fail(Call::RegisterClass); },
         "Error Registering Window Class",
         {},
         0},
        {"CreateWindow", [] { seam::fail(Call::CreateWindow); }, "Error Creating Window", {}, 0},
        {"DirectDrawCreate",
         [] { seam::fail(Call::DirectDrawCreate); },
         "DirectDrawCreate FAILED",
         {},
         0},
        {"SetCooperativeLevel",
         [] { seam::fail(Call::SetCooperativeLevel); },
         "SetCooperativeLevel FAILED",
         {"Release device"},
         0},
        {"SetDisplayMode",
         [] { seam::fail(Call::SetDisplayMode); },
         "Error Setting Display Mode",
         {"Release device"},
         0},
        {"CreatePrimarySurface",
         [] { seam::fail(Call::CreatePrimarySurface); },
         "CreateSurface FAILED",
         {"Release device"},
         0},
        {"GetAttachedSurface",
         [] { seam::fail(Call::GetAttachedSurface); },
         "Error Retrieving Back Buffer",
         {"Release primary", "Release device"},
         0},
        {"MissingHiscoreFile",
         [] { std::remove("hiscores.txt"); },
         "Hiscore file Error",
         chain_releases,
         0},
        // What cannot be read as a file is as good as missing, and is never
        // waited on: a folder, a FIFO.
        {"HiscoreFileIsAFolder",
         [] {
             std::remove("hiscores.txt");
             std::filesystem::create_directory("hiscores.txt");
         },
         "Hiscore file Error",
         chain_releases,
         0},
        {"HiscoreFileIsAFifo",
         [] {
             std::remove("hiscores.txt");
             mkfifo("hiscores.txt", 0666);
         },
         "Hiscore file Error",
         chain_releases,
         0},
        {"BitmapIsAFifo",
         [] {
             std::remove(bitmap_names[1]);
             mkfifo(bitmap_names[1], 0666);
         },
         "Error Loading Image",
         releases_of_bitmaps(1),
         2,
         true},
        // A bitmap whose size cannot be read is no bitmap.
        {"GetObject",
         [] { seam::fail(Call::GetObject); },
         "Error Loading Image",
         chain_releases,
         1},
        {"OffscreenSurface",
         [] { seam::fail(Call::CreateOffscreenSurface); },
         "Error Loading Image",
         chain_releases,
         1},
    };
    const char *names[8] = {
        "Background", "Red", "Orange", "Yellow", "Green", "Blue", "Indigo", "Violet"};
    for (int i = 0; i < 8; i++) {
        std::string file = bitmap_names[i];
        out.push_back({names[i],
                       [file] { seam::fail_load_image(file); },
                       "Error Loading Image",
                       releases_of_bitmaps(i),
                       i + 1,
                       true});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Each, StartupFailure, ::testing::ValuesIn(failures()),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
