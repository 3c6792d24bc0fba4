// Alt+Enter: full screen to window and back in every game state, a switch
// whose set-up fails, and the window's own start and paint.
#include "display_fixture.h"

#include "game/state.h"
#include "render/display_modes.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

class Switch : public DisplayTest, public ::testing::WithParamInterface<GameState> {};

// The client area at 1x: every pixel the page's.
void expect_client_is_page(const std::vector<uint16_t> &page)
{
    seam::ClientArea client = seam::client_area();
    ASSERT_EQ(client.width, 640);
    ASSERT_EQ(client.height, 480);
    EXPECT_TRUE(client.pixels == page) << "the window does not show the page at 1x";
}

TEST_P(Switch, BothWaysKeepTheStateAndThePixels)
{
    Seen before, in_window, back;
    size_t at_first = 0, at_second = 0;
    reach(GetParam());
    act([&] {
        before = seen_now();
        at_first = mark();
    });
    alt_enter();
    act([&] {
        in_window = seen_now();
        expect_client_is_page(before.page);
        at_second = mark();
    });
    alt_enter();
    act([&] { back = seen_now(); });
    key(VK_ESCAPE);
    ASSERT_EQ(run_winmain(), 0);

    ASSERT_FALSE(before.page.empty());
    EXPECT_TRUE(before.shape.fullscreen);
    EXPECT_TRUE(in_window.shape.bordered && in_window.shape.resizable &&
                !in_window.shape.fullscreen);
    EXPECT_EQ(in_window.shape.client.right - in_window.shape.client.left, 640);
    EXPECT_EQ(in_window.shape.client.bottom - in_window.shape.client.top, 480);
    EXPECT_TRUE(back.shape.fullscreen && !back.shape.bordered);

    EXPECT_EQ(in_window.state, before.state);
    EXPECT_EQ(back.state, before.state);
    EXPECT_TRUE(in_window.page == before.page) << "the window's frame differs";
    EXPECT_TRUE(back.page == before.page) << "the full screen's frame differs after the way back";

    // Each switch releases in the release order, loads in the load order and
    // shows one frame, drawn without a step: no new random well, no fall.
    auto journal = seam::journal();
    std::vector<std::string> releases, loads;
    int presents = 0;
    for (size_t i = at_first; i < at_second; i++) {
        const auto &e = journal[i];
        if (e.call == "Release")
            releases.push_back(e.what);
        if (e.call == "LoadImageA")
            loads.push_back(e.what);
        if (e.call == "Blt" && e.line.rfind("Blt primary", 0) == 0)
            presents++;
        EXPECT_NE(e.call, "Flip");
        EXPECT_NE(e.call, "SetDisplayMode");
    }
    EXPECT_EQ(releases,
              (std::vector<std::string>{"background.bmp",
                                        "red.bmp",
                                        "orange.bmp",
                                        "yellow.bmp",
                                        "green.bmp",
                                        "blue.bmp",
                                        "indigo.bmp",
                                        "violet.bmp",
                                        "back",
                                        "primary",
                                        "device"}));
    EXPECT_EQ(loads, std::vector<std::string>(bitmap_names, bitmap_names + 8));
    EXPECT_GE(presents, 1);
    EXPECT_TRUE(seam::message_boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(EachGameState, Switch,
                         ::testing::Values(GameState::Idle, GameState::Running, GameState::Paused,
                                           GameState::GameOver, GameState::NameEntry),
                         [](const auto &info) {
                             std::string name = state_name(info.param);
                             std::erase(name, ' ');
                             return name;
                         });

// A set-up step of the other mode that fails: back to the mode that worked,
// the game as it was, no message, and the game plays on and saves.
struct FailedSwitch {
    const char *name;
    bool from_window;
    seam::Call call;
    int times;  // 2: the way back fails too, and the next frame step sets it up
};

class SwitchFails : public DisplayTest, public ::testing::WithParamInterface<FailedSwitch> {};

TEST_P(SwitchFails, StaysInTheModeThatWorked)
{
    const FailedSwitch &c = GetParam();
    if (c.from_window)
        start_windowed();
    Seen before, after, stepped;
    std::string stepped_expected;
    reach(GameState::Running);
    act([&] {
        before = seen_now();
        seam::fail(c.call, c.times);
    });
    alt_enter();
    act([&] { after = seen_now(); });
    key(VK_DOWN);
    act([&] { stepped = seen_now(); });
    key('Q');
    key(VK_ESCAPE);
    ASSERT_EQ(run_winmain(), 0);

    EXPECT_EQ(after.shape.bordered, before.shape.bordered);
    EXPECT_EQ(stepped.shape.fullscreen, before.shape.fullscreen);
    EXPECT_EQ(stepped.shape.bordered, before.shape.bordered);
    EXPECT_EQ(after.state, before.state);
    if (c.times == 1) {
        EXPECT_EQ(after.shape.fullscreen, before.shape.fullscreen);
        EXPECT_TRUE(after.page == before.page) << "the mode that worked shows another frame";
    }
    // The Down's frame step moved the piece one row and was shown.
    EXPECT_NE(stepped.state, before.state);
    EXPECT_FALSE(stepped.page == before.page);
    EXPECT_TRUE(seam::message_boxes().empty());
    EXPECT_EQ(read_file("hiscores.txt"), fresh_table_bytes());
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, SwitchFails,
    ::testing::Values(
        FailedSwitch{"NormalLevel", false, seam::Call::SetCooperativeLevel, 1},
        FailedSwitch{"WindowPrimary", false, seam::Call::CreatePrimarySurface, 1},
        FailedSwitch{"WindowBackSurface", false, seam::Call::CreateOffscreenSurface, 1},
        FailedSwitch{"Clipper", false, seam::Call::CreateClipper, 1},
        FailedSwitch{"ClipperWindow", false, seam::Call::SetHWnd, 1},
        FailedSwitch{"ClipperOnPrimary", false, seam::Call::SetClipper, 1},
        FailedSwitch{"FullScreenMode", true, seam::Call::SetDisplayMode, 1},
        FailedSwitch{"FullScreenBackBuffer", true, seam::Call::GetAttachedSurface, 1},
        FailedSwitch{"DeviceEitherWay", false, seam::Call::DirectDrawCreate, 2},
        FailedSwitch{"DeviceEitherWayFromWindow", true, seam::Call::DirectDrawCreate, 2}),
    [](const auto &info) { return std::string(info.param.name); });

// Only a fresh Alt+Enter switches: not a held one's repeats, not Enter
// without the Alt bit, not F10 (which takes the default course).
TEST_F(DisplayTest, OtherSystemKeysAndRepeatsDoNotSwitch)
{
    const LPARAM alt = LPARAM(1) << 29, repeat = LPARAM(1) << 30;
    const struct {
        WPARAM vk;
        LPARAM lparam;
    } keys_sent[] = {{VK_RETURN, 1 | alt | repeat}, {VK_RETURN, 1}, {VK_F10, 1}, {VK_F10, 1 | alt}};
    Seen before;
    std::vector<bool> fullscreen_after;
    reach(GameState::Running);
    act([&] { before = seen_now(); });
    for (const auto &k : keys_sent) {
        act([k] { seam::post_message(WM_SYSKEYDOWN, k.vk, k.lparam); });
        act([&] { fullscreen_after.push_back(seam::window_shape().fullscreen); });
    }
    act([&] {
        EXPECT_EQ(game_state(), before.state);
        EXPECT_TRUE(seam::visible_page() == before.page);
    });
    key(VK_ESCAPE);
    ASSERT_EQ(run_winmain(), 0);
    EXPECT_EQ(fullscreen_after, std::vector<bool>(4, true));
    int device_releases = 0;
    for (const auto &e : seam::journal())
        device_releases += e.line == "Release device";
    EXPECT_EQ(device_releases, 1) << "only the end's Cleanup releases the display";
}

// Keys as a player presses them, Alt itself included: the default course
// sees Alt go down and come up, and what came between, as on Windows.
const LPARAM alt_held = LPARAM(1) << 29, released = (LPARAM(1) << 30) | (LPARAM(1) << 31);

void press_with_alt(UINT vk)
{
    seam::post_message(WM_SYSKEYDOWN, VK_MENU, 1 | alt_held);
    seam::press_key(vk, true);
    seam::post_message(WM_SYSKEYUP, VK_MENU, 1 | released);
}

struct SystemKey {
    const char *name;
    void (*press)();
};

const SystemKey system_keys[] = {
    {"Alt alone", [] { seam::press_key(VK_MENU); }},
    {"F10", [] { seam::press_key(VK_F10); }},
    {"Alt+Space", [] { press_with_alt(VK_SPACE); }},
    {"Alt+Enter", [] { press_with_alt(VK_RETURN); }},
};

// The keyboard's way into the system menu would keep the game waiting in the
// menu loop: in either mode, after Alt+Enter too, the game takes it, and the
// piece goes on falling.
TEST_F(DisplayTest, SystemMenuKeysLeaveTheGamePlaying)
{
    std::vector<std::string> stood_still;
    std::vector<bool> bordered_after_switch;
    reach(GameState::Running);
    for (int round = 0; round < 2; round++) {
        for (const SystemKey &k : system_keys) {
            auto before = std::make_shared<std::string>();
            act([k, before] {
                *before = game_state();
                k.press();
            });
            // Longer than the fall period of the level: a timed step must come.
            idle_ms(1000);
            act([&stood_still, &bordered_after_switch, k, before, round] {
                if (game_state() == *before)
                    stood_still.push_back(std::string(k.name) + (round ? " (window)" : " (full)"));
                if (std::string(k.name) == "Alt+Enter")
                    bordered_after_switch.push_back(seam::window_shape().bordered);
            });
        }
    }
    key(VK_ESCAPE);
    ASSERT_EQ(run_winmain(), 0);

    EXPECT_EQ(bordered_after_switch, (std::vector<bool>{true, false}));
    EXPECT_TRUE(stood_still.empty()) << "no fall after " << ::testing::PrintToString(stood_still);
    std::vector<std::string> menu_loops;
    for (const auto &e : seam::journal())
        if (e.call == "MenuLoop")
            menu_loops.push_back(e.line);
    EXPECT_TRUE(menu_loops.empty()) << ::testing::PrintToString(menu_loops);
}

// Every switch gives back what the one before made: the display objects of a
// mode are as many at its tenth set-up as at its first, no bitmap or memory DC
// outlives its load, and the release at the end leaves nothing.
TEST_F(DisplayTest, RoundTripsLeaveNoObjectBehind)
{
    std::vector<int> display_objects, gdi_objects;
    reach(GameState::Running);
    for (int i = 0; i < 20; i++) {
        act([] { press_with_alt(VK_RETURN); });
        act([&] {
            display_objects.push_back(seam::live_display_objects());
            gdi_objects.push_back(seam::live_gdi_objects());
        });
    }
    key(VK_ESCAPE);
    ASSERT_EQ(run_winmain(), 0);

    ASSERT_EQ(display_objects.size(), 20u);
    // The window: device, primary, clipper, back surface and eight images; the
    // full screen: device, primary with its back buffer and eight images.
    EXPECT_EQ(display_objects[0], 12);
    EXPECT_EQ(display_objects[1], 11);
    for (size_t i = 2; i < display_objects.size(); i++)
        EXPECT_EQ(display_objects[i], display_objects[i % 2]) << "after switch " << i + 1;
    EXPECT_EQ(gdi_objects, std::vector<int>(20, 0));
    EXPECT_EQ(seam::live_display_objects(), 0);
    EXPECT_EQ(seam::live_gdi_objects(), 0);
}

TEST_F(DisplayTest, WindowedStartShowsTheFullScreensFirstFrameAtOneTimes)
{
    Seen full, window;
    act([&] { full = seen_now(); });
    key(VK_ESCAPE);
    ASSERT_EQ(run_winmain(), 0);

    fresh_score_file();
    start_windowed();
    act([&] {
        window = seen_now();
        expect_client_is_page(full.page);
    });
    key(VK_ESCAPE);
    ASSERT_EQ(run_winmain(), 0);

    EXPECT_TRUE(window.shape.bordered && window.shape.resizable && !window.shape.fullscreen);
    // The dummy display's work area is 1024 x 768: a 1280 x 960 client would not fit.
    EXPECT_EQ(window.shape.client.right - window.shape.client.left, 640);
    EXPECT_EQ(window.state, full.state);
    EXPECT_TRUE(window.page == full.page);
    bool exclusive = false, mode_set = false;
    for (const auto &e : seam::journal()) {
        exclusive = exclusive || e.line == "SetCooperativeLevel 0x13";
        mode_set = mode_set || e.call == "SetDisplayMode";
    }
    EXPECT_FALSE(exclusive);
    EXPECT_FALSE(mode_set);
}

// The window's close button: the end without a save, as every close but Escape.
TEST_F(DisplayTest, ClosingTheWindowDoesNotSave)
{
    start_windowed();
    write_file("hiscores.txt", sample_table_bytes());
    key(VK_DELETE);  // the table cleared in memory only
    act([] { seam::request_close(); });
    EXPECT_EQ(run_winmain(), 0);
    EXPECT_EQ(read_file("hiscores.txt"), sample_table_bytes());
    EXPECT_TRUE(seam::message_boxes().empty());
    EXPECT_EQ(seam::live_display_objects(), 0);
}

// A wider client area: the page at 1x in the middle, black bars either side,
// and WM_PAINT shows it again without a frame step.
TEST_F(DisplayTest, WindowPaintsThePageBetweenBarsWithoutAFrameStep)
{
    start_windowed();
    Seen before, after;
    seam::ClientArea client;
    size_t from = 0, to = 0;
    reach(GameState::Running);
    act([&] {
        before = seen_now();
        from = mark();
        RECT outer{0, 0, 840, 480};
        AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, 0, 0);
        SetWindowPos(display_window,
                     HWND_TOP,
                     10,
                     10,
                     outer.right - outer.left,
                     outer.bottom - outer.top,
                     0);
    });
    act([&] {
        after = seen_now();
        client = seam::client_area();
        to = mark();
    });
    key(VK_ESCAPE);
    ASSERT_EQ(run_winmain(), 0);

    EXPECT_EQ(after.state, before.state);
    int paints = 0;
    for (size_t i = from; i < to; i++) {
        const auto &e = seam::journal()[i];
        paints += e.call == "BeginPaint";
        EXPECT_NE(e.call, "BltFast") << "a frame step ran";
        EXPECT_NE(e.call, "TextOutA") << "a frame step ran";
    }
    EXPECT_GE(paints, 1);
    ASSERT_EQ(client.width, 840);
    ASSERT_EQ(client.height, 480);
    int wrong_bar = 0, wrong_page = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 840; x++) {
            if (x < 100 || x >= 740)
                wrong_bar += client.at(x, y) != 0;
            else
                wrong_page +=
                    client.at(x, y) != before.page[static_cast<size_t>(y) * 640 + (x - 100)];
        }
    EXPECT_EQ(wrong_bar, 0);
    EXPECT_EQ(wrong_page, 0);
}

}  // namespace

// A desktop too small for the window at 1x: Alt+Enter's window fills the work
// area instead of hanging off it, the page scaled down between black bars, 4:3
// kept; where 1x just fits, it is 1x. The game plays on in it.
struct SmallDesktop {
    const char *name;
    RECT work;
    RECT outer;  // the window the game asks for
};

void PrintTo(const SmallDesktop &d, std::ostream *os)
{
    *os << d.name;
}

class SmallWorkArea : public DisplayTest, public ::testing::WithParamInterface<SmallDesktop> {};

TEST_P(SmallWorkArea, TheWindowFillsItWithThePageLetterboxed)
{
    const SmallDesktop &c = GetParam();
    Seen before, in_window, stepped;
    seam::ClientArea client;
    RECT outer{};
    reach(GameState::Running);
    act([&] {
        seam::set_work_area(c.work);
        before = seen_now();
    });
    alt_enter();
    act([&] {
        in_window = seen_now();
        client = seam::client_area();
        GetWindowRect(display_window, &outer);
    });
    key(VK_DOWN);
    act([&] { stepped = seen_now(); });
    key(VK_ESCAPE);
    ASSERT_EQ(run_winmain(), 0);

    EXPECT_EQ(outer.left, c.outer.left);
    EXPECT_EQ(outer.top, c.outer.top);
    EXPECT_EQ(outer.right, c.outer.right);
    EXPECT_EQ(outer.bottom, c.outer.bottom);
    // The layer's frame: 8 a side, 31 on top.
    const RECT &in = in_window.shape.client;
    EXPECT_TRUE(in_window.shape.bordered && !in_window.shape.fullscreen);
    EXPECT_EQ(in.left, c.outer.left + 8);
    EXPECT_EQ(in.top, c.outer.top + 31);
    EXPECT_EQ(in.right, c.outer.right - 8);
    EXPECT_EQ(in.bottom, c.outer.bottom - 8);
    EXPECT_EQ(in_window.state, before.state);

    // The largest 4:3 picture in the client area, centred; black around it.
    ASSERT_EQ(client.width, in.right - in.left);
    ASSERT_EQ(client.height, in.bottom - in.top);
    const bool wide = client.width * 3 > client.height * 4;
    const int pw = wide ? client.height * 4 / 3 : client.width;
    const int ph = wide ? client.height : client.width * 3 / 4;
    const int px = (client.width - pw) / 2, py = (client.height - ph) / 2;
    int wrong_bar = 0, matching = 0;
    for (int y = 0; y < client.height; y++)
        for (int x = 0; x < client.width; x++) {
            if (x < px || x >= px + pw || y < py || y >= py + ph) {
                wrong_bar += client.at(x, y) != 0;
                continue;
            }
            // Made of the page's pixels that land here, give or take a pixel of rounding
            // (a shrunk pixel covers up to three a side):
            // shrunk, each colour channel lies within theirs (to a step of rounding).
            int low[3] = {99, 99, 99}, high[3] = {-1, -1, -1};
            for (int dy = -1; dy <= 2; dy++)
                for (int dx = -1; dx <= 2; dx++) {
                    const int sx = std::clamp((x - px) * 640 / pw + dx, 0, 639);
                    const int sy = std::clamp((y - py) * 480 / ph + dy, 0, 479);
                    const uint16_t v = before.page[static_cast<size_t>(sy) * 640 + sx];
                    const int ch[3] = {v >> 11, (v >> 5) & 63, v & 31};
                    for (int i = 0; i < 3; i++) {
                        low[i] = std::min(low[i], ch[i]);
                        high[i] = std::max(high[i], ch[i]);
                    }
                }
            const uint16_t v = client.at(x, y);
            const int ch[3] = {v >> 11, (v >> 5) & 63, v & 31};
            bool near = true;
            for (int i = 0; i < 3; i++)
                near = near && ch[i] >= low[i] - 1 && ch[i] <= high[i] + 1;
            matching += near;
        }
    EXPECT_EQ(wrong_bar, 0);
    EXPECT_EQ(matching, pw * ph) << "the picture is not the page scaled to " << pw << " x " << ph;

    // Play goes on: the Down's frame step moved the piece.
    EXPECT_NE(stepped.state, in_window.state);
    EXPECT_TRUE(seam::message_boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, SmallWorkArea,
    ::testing::Values(SmallDesktop{"ScreenOf640By480", {0, 0, 640, 480}, {0, 0, 640, 480}},
                      SmallDesktop{"ShortBelowATopPanel", {0, 30, 1024, 500}, {0, 30, 1024, 500}},
                      SmallDesktop{"NarrowOffTheOrigin", {200, 0, 850, 768}, {200, 0, 850, 768}},
                      SmallDesktop{"OnePixelShortOfOneTimes", {0, 0, 656, 518}, {0, 0, 656, 518}},
                      SmallDesktop{"OneTimesJustFits", {10, 20, 666, 539}, {10, 20, 666, 539}},
                      SmallDesktop{"OneTimesCentred", {0, 0, 700, 600}, {22, 40, 678, 559}}),
    [](const auto &info) { return std::string(info.param.name); });
