// The frame step: what is drawn, where, from which image, in which order.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "game/life_cycle.h"
#include "game/state.h"
#include "render/display.h"
#include "render/frame.h"
#include "scores/number_text.h"
#include "scores/table.h"
#include "tests/render/render_fixture.h"

namespace {

// Indexed by cell code, the value kept in grid and in a piece's color.
const char *const tile_files[7] = {
    "red.bmp", "orange.bmp", "yellow.bmp", "green.bmp", "blue.bmp", "indigo.bmp", "violet.bmp"};

// Builds the line the journal holds for one BltFast: destination, file, source rectangle and
// flags. The source starts at 0, 0 because a tile or background is drawn whole.
std::string blit(long x, long y, const char *file, int w = 20, int h = 20)
{
    char buf[96];
    snprintf(buf, sizeof(buf), "BltFast %ld %ld %s 0 0 %d %d 16", x, y, file, w, h);
    return buf;
}

// Takes well coordinates, not pixels. Rows 0 and 1 are hidden, so the topmost visible cell 0, 2 is
// at 220, 80 and the bottom right one 9, 17 at 400, 380.
std::string cell_blit(int x, int y, int code)
{
    return blit(220 + 20 * x, 40 + 20 * y, tile_files[code]);
}

const std::string background_blit = blit(0, 0, "background.bmp", 640, 480);

// One TextOutA call. The count passed to the call is kept beside the string, so a wrong length
// fails the comparison too. The defaulted operator compares all four members.
struct Text {
    long x;
    long y;
    int count;
    std::string text;
    bool operator==(const Text &) const = default;
};

void PrintTo(const Text &t, std::ostream *os)
{
    *os << "(" << t.x << ", " << t.y << ", " << t.count << ", \"" << t.text << "\")";
}

// Keeps the order of the calls, and the tests compare whole lists, so a missing, extra or
// misplaced text fails as well as a wrong one.
std::vector<Text> texts_drawn()
{
    std::vector<Text> out;
    for (const seam::JournalEntry &e : calls_named("TextOutA"))
        out.push_back({e.x, e.y, e.count, e.what});
    return out;
}

// Blits, texts and the flip, in the order made.
std::vector<std::string> drawing_calls()
{
    // Call names alone: enough to check how blits, texts and the flip interleave, while positions
    // and files are checked separately.
    std::vector<std::string> out;
    for (const seam::JournalEntry &e : seam::journal())
        if (e.call == "BltFast" || e.call == "TextOutA" || e.call == "Flip")
            out.push_back(e.call);
    return out;
}

// Starts each test from the open start screen. A test then sets the game's globals directly and
// calls render_frame, which both advances the game and draws it, so expectations must allow for
// one step of play.
class FrameTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(open_start_screen());
    }

    // Sets all four flags at once, so no state is left half set from the start screen.
    void set_state(int playing_flag, int paused_flag, int game_over_flag, int entering)
    {
        playing = playing_flag;
        paused = paused_flag;
        game_over = game_over_flag;
        enteringhiscore = entering;
    }

    // A straight four lying in row 5 with room to fall, next piece blue.
    void start_running_piece()
    {
        // Color 1 is orange. The cells are 3, 5 to 6, 5, and one frame later they are in row 6.
        // Blue as the next piece keeps preview blits distinct from piece blits.
        current_block.color = 1;
        for (int i = 0; i < 4; i++)
            current_block.pos[i] = COORDS{3 + i, 5};
        next_block = 4;
        set_state(1, 0, 0, 0);
    }
};

// Texts that every frame with a text phase draws, before and after the state's own.
const std::vector<Text> help_block = {
    {10, 50, 12, "Instructions"},
    {10, 66, 14, "Up    - Rotate"},
    {10, 82, 14, "Down  - Drop  "},
    {10, 98, 14, "Left  - Left  "},
    {10, 114, 14, "Right - Right "},
};

// The label with its blank takes 8 characters and the number 3, hence the count of 11 whatever the
// value.
std::vector<Text> counters(const char *lines, const char *level)
{
    return {{520, 50, 11, lines}, {520, 66, 11, level}, {500, 294, 7, "Preview"}};
}

// Reads the names and scores from the globals at the time of the call, so a test must call it
// after the table has its final contents, which for a typed name means after render_frame.
std::vector<Text> table_block()
{
    std::vector<Text> out = {{10, 130, 14, "+/-   - Level "},
                             {10, 146, 21, "Delete - clear scores"},
                             {250, 100, 16, "High Score Table"}};
    const char *const ranks[10] = {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10"};
    for (int i = 0; i < 10; i++) {
        // Rows are 16 pixels apart, from 116 for the first to 260 for the tenth. The
        // congratulations at 276 take the next line.
        long y = 116 + 16 * i;
        out.push_back({250, y, 2, ranks[i]});
        out.push_back({282, y, 3, std::string(hiscorenames[i], 3)});
        out.push_back({350, y, 3, std::string(hiscorestext[i], 3)});
    }
    return out;
}

const Text press_enter = {235, 440, 31, "Press Enter to Start a New Game"};

std::vector<Text> join(std::initializer_list<std::vector<Text>> parts)
{
    std::vector<Text> out;
    for (const std::vector<Text> &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(FrameTest, StartScreenShowsEveryIdleTextAtItsPlace)
{
    // Entries of their own, so that rows and columns cannot be mixed up.
    for (int i = 0; i < 10; i++) {
        // Row 0 becomes Aa0 with 500 and row 9 Jj9 with 167. No two rows agree in any character of
        // the name, and all the scores have three digits. Each name takes 4 bytes with its
        // terminator.
        snprintf(hiscorenames[i], 4, "%c%c%c", 'A' + i, 'a' + i, '0' + i);
        hiscores[i] = 500 - 37 * i;
        num_to_text(hiscores[i], hiscorestext[i]);
    }
    render_frame();

    EXPECT_EQ(
        texts_drawn(),
        join({help_block, table_block(), counters("Lines -   0", "Level -   1"), {press_enter}}));
    EXPECT_EQ(lines_of("BltFast"), std::vector<std::string>{background_blit});
    // The background must be first, or it would cover what was drawn before it, and the flip last,
    // or later drawing would miss the page shown.
    std::vector<std::string> calls = drawing_calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "BltFast");
    EXPECT_EQ(calls.back(), "Flip");
    EXPECT_EQ(calls_named("Flip").size(), 1u);
    // A COLORREF is laid out as 0x00bbggrr, so this is blue 255, green 127, red 0. One entry in
    // each list means the colours are set once and all texts share a single device context.
    EXPECT_EQ(lines_of("SetTextColor"), std::vector<std::string>{"SetTextColor 0x00ff7f00"});
    EXPECT_EQ(lines_of("SetBkColor"), std::vector<std::string>{"SetBkColor 0x00000000"});
    EXPECT_EQ(lines_of("GetDC"), std::vector<std::string>{"GetDC back"});
    EXPECT_EQ(lines_of("ReleaseDC"), std::vector<std::string>{"ReleaseDC back"});
}

// The expected middle part is a function because the parameters are built before any fixture has
// run. Calling it in the test body lets table_block read the table as it is then.
struct StateTexts {
    const char *name;
    int playing, paused, game_over, entering;
    std::vector<Text> (*middle)();  // between the help block and the counters
    bool press_enter;
};

std::vector<Text> none()
{
    return {};
}
std::vector<Text> paused_text()
{
    return {{295, 220, 6, "Paused"}};
}
std::vector<Text> game_over_text()
{
    return {{275, 220, 9, "GAME OVER"}};
}
std::vector<Text> congratulations()
{
    return join({table_block(),
                 {{250, 276, 16, "Congratulations."}, {250, 292, 21, "You have a high score"}}});
}

void PrintTo(const StateTexts &s, std::ostream *os)
{
    *os << s.name;
}

class FrameStateTest : public FrameTest, public ::testing::WithParamInterface<StateTexts> {};

TEST_P(FrameStateTest, DrawsTheTextsOfItsState)
{
    const StateTexts &s = GetParam();
    // Gives the frame a valid piece and next piece first. It also sets the flags to running, so
    // set_state has to follow it.
    start_running_piece();
    set_state(s.playing, s.paused, s.game_over, s.entering);
    render_frame();

    std::vector<Text> expected =
        join({help_block, s.middle(), counters("Lines -   0", "Level -   1")});
    if (s.press_enter)
        expected.push_back(press_enter);
    EXPECT_EQ(texts_drawn(), expected);
}

// The prompt to start a new game appears when no game is running and no name is being entered.
// That is why a lost game has it in one case and not in the other, where entering is 1.
INSTANTIATE_TEST_SUITE_P(
    EachState, FrameStateTest,
    ::testing::Values(StateTexts{"Running", 1, 0, 0, 0, none, false},
                      StateTexts{"Paused", 1, 1, 0, 0, paused_text, false},
                      StateTexts{"GameOver", 0, 0, 1, 0, game_over_text, true},
                      StateTexts{"GameOverNamed", 0, 0, 1, 1, game_over_text, false},
                      StateTexts{"Idle", 0, 0, 0, 0, table_block, true},
                      StateTexts{"NameEntry", 0, 0, 0, 1, congratulations, false}),
    [](const ::testing::TestParamInfo<StateTexts> &info) { return std::string(info.param.name); });

TEST_F(FrameTest, CountersShowThreeCharacterNumbers)
{
    struct {
        int score, level;
        const char *lines, *level_text;
    } const cases[] = {
        {0, 1, "Lines -   0", "Level -   1"},
        {42, 10, "Lines -  42", "Level -  10"},
        {512, 5, "Lines - 512", "Level -   5"},
    };
    // The same start screen is drawn three times. The journal is cleared each time, so the
    // positions counted from the end belong to the latest frame.
    for (const auto &c : cases) {
        score = c.score;
        level = c.level;
        seam::clear_journal();
        render_frame();
        std::vector<Text> texts = texts_drawn();
        // The sizes are unsigned, so with fewer than four texts the subtraction below would wrap
        // round.
        ASSERT_GE(texts.size(), 4u);
        // An idle frame ends with lines, level, preview label and start prompt, which puts the two
        // counters fourth and third from the end.
        EXPECT_EQ(texts[texts.size() - 4], (Text{520, 50, 11, c.lines}));
        EXPECT_EQ(texts[texts.size() - 3], (Text{520, 66, 11, c.level_text}));
    }
}

TEST_F(FrameTest, RunningFrameDrawsWellThenPieceThenPreview)
{
    // Column 0 is filled from the bottom up on purpose: the expected list has row 16 before row
    // 17, so it follows the scan by column and then row, not the order of these writes.
    grid[0][17] = 0;
    grid[0][16] = 6;
    grid[9][2] = 3;
    grid[5][1] = 2;  // hidden rows are never drawn
    grid[6][0] = 5;
    start_running_piece();
    render_frame();

    // The piece fell one row in the advance phase and is drawn where it now is.
    std::vector<std::string> expected = {background_blit,
                                         cell_blit(0, 16, 6),
                                         cell_blit(0, 17, 0),
                                         cell_blit(9, 2, 3),
                                         cell_blit(3, 6, 1),
                                         cell_blit(4, 6, 1),
                                         cell_blit(5, 6, 1),
                                         cell_blit(6, 6, 1)};
    // The preview uses the next piece's start cells as offsets from 450, 330, at the same 20
    // pixels a cell.
    for (int i = 0; i < 4; i++)
        expected.push_back(
            blit(450 + 20 * start_block[4][i].x, 330 + 20 * start_block[4][i].y, "blue.bmp"));
    EXPECT_EQ(lines_of("BltFast"), expected);

    // Texts come between the well and the piece; the flip ends the frame.
    std::vector<std::string> calls = drawing_calls();
    // Four blits are the background and the three visible cells of the well. The eight after the
    // texts are four cells of the piece and four of the preview.
    std::vector<std::string> order = {"BltFast", "BltFast", "BltFast", "BltFast"};
    order.insert(order.end(), texts_drawn().size(), "TextOutA");
    order.insert(order.end(), 8, "BltFast");
    order.push_back("Flip");
    EXPECT_EQ(calls, order);
}

TEST_F(FrameTest, PieceCellsInTheHiddenRowsAreNotDrawn)
{
    // A square just entered: after its fall, cells 0 and 1 are in row 1, cells 2 and 3 in row 2.
    current_block.color = 0;
    for (int i = 0; i < 4; i++)
        current_block.pos[i] = start_block[0][i];
    // Raised by one row so that the fall during the frame brings the square back exactly to its
    // start position.
    for (int i = 0; i < 4; i++)
        current_block.pos[i].y -= 1;
    next_block = 0;
    set_state(1, 0, 0, 0);
    render_frame();

    std::vector<std::string> blits = lines_of("BltFast");
    // The background, the two piece cells in row 2 and the four preview cells. The two cells in
    // row 1 leave no blit at all, not even one above the well.
    ASSERT_EQ(blits.size(), 1u + 2u + 4u);
    EXPECT_EQ(blits[1], cell_blit(4, 2, 0));
    EXPECT_EQ(blits[2], cell_blit(5, 2, 0));
}

// Pausing hides the settled cells, the piece and the preview alike, though grid still holds them.
TEST_F(FrameTest, PausedWellShowsTheBackgroundAlone)
{
    grid[3][17] = 2;
    grid[4][10] = 5;
    start_running_piece();
    paused = 1;
    render_frame();
    EXPECT_EQ(lines_of("BltFast"), std::vector<std::string>{background_blit});
}

TEST_F(FrameTest, LostGameShowsTheRandomWellAndNoPiece)
{
    start_running_piece();
    // Replaces the running flags but leaves the piece in place, so its absence from the blits
    // comes from the state and not from a missing piece.
    set_state(0, 0, 1, 0);
    hiscorechar = 'Q';
    enteringhiscore = 1;
    render_frame();

    // The advance phase filled the well; every visible cell is drawn, column by column.
    std::vector<std::string> expected = {background_blit};
    // The fill is random, so the expectation is read back from grid after the frame. Ten columns
    // of 16 visible rows give 160 blits besides the background, with none for piece or preview.
    for (int x = 0; x < 10; x++)
        for (int y = 2; y < 18; y++)
            expected.push_back(cell_blit(x, y, grid[x][y]));
    EXPECT_EQ(lines_of("BltFast"), expected);
    // No table is drawn, so the typed character waits.
    EXPECT_EQ(hiscorechar, 'Q');
}

TEST_F(FrameTest, CountersShowTheStepBeforeTheAdvance)
{
    // Row 17 lacks columns 4 and 5; a square resting there locks and fills it.
    for (int x = 0; x < 10; x++)
        grid[x][17] = x == 4 || x == 5 ? EMPTY_CELL : 3;
    // The square covers rows 16 and 17 and cannot fall further, so this frame locks it. Its lower
    // two cells complete row 17, while row 16 stays incomplete.
    current_block.color = 0;
    current_block.pos[0] = COORDS{4, 16};
    current_block.pos[1] = COORDS{5, 16};
    current_block.pos[2] = COORDS{4, 17};
    current_block.pos[3] = COORDS{5, 17};
    next_block = 2;
    set_state(1, 0, 0, 0);
    score = 20;  // the 21st line raises the level
    render_frame();

    // The globals have already moved on to 21 and 2, yet the frame just drawn must still say 20
    // and 1.
    ASSERT_EQ(score, 21);
    ASSERT_EQ(level, 2);
    std::vector<Text> texts = texts_drawn();
    EXPECT_EQ(join({help_block, counters("Lines -  20", "Level -   1")}), texts);

    // The counters lag by one frame: the next one shows the values the lock produced.
    seam::clear_journal();
    render_frame();
    EXPECT_EQ(join({help_block, counters("Lines -  21", "Level -   2")}), texts_drawn());
}

TEST_F(FrameTest, TypedCharacterIsWrittenBeforeTheTableIsDrawn)
{
    // Name entry without a game: the character belongs in the first place of the third table row,
    // which is drawn at y = 148.
    set_state(0, 0, 0, 1);
    newposition = 2;
    hiscorecharnum = 0;
    hiscorechar = 'Z';
    render_frame();

    // A zero means the character has been taken, so it is not written again in the next frame.
    EXPECT_EQ(hiscorechar, 0);
    std::vector<Text> texts = texts_drawn();
    Text name_row = {282, 116 + 16 * 2, 3, "Z  "};
    EXPECT_NE(std::find(texts.begin(), texts.end(), name_row), texts.end());
}

TEST_F(FrameTest, NoDeviceContextMeansNoTextsAndNoWrite)
{
    set_state(0, 0, 0, 1);
    newposition = 0;
    hiscorecharnum = 0;
    hiscorechar = 'K';
    // Without a device context the whole text phase is skipped, and with it the write of the typed
    // character, which must stay pending instead of getting lost. The background and the flip do
    // not depend on it.
    seam::fail(seam::Call::GetDC);
    render_frame();

    EXPECT_TRUE(texts_drawn().empty());
    // A context that was never obtained must not be released.
    EXPECT_TRUE(calls_named("ReleaseDC").empty());
    EXPECT_EQ(hiscorechar, 'K');
    EXPECT_STREQ(hiscorenames[0], "   ");
    EXPECT_EQ(lines_of("BltFast"), std::vector<std::string>{background_blit});
    EXPECT_EQ(calls_named("Flip").size(), 1u);

    // The next frame with a text phase writes it.
    seam::clear_journal();
    // The forced failure affected the first frame alone, so GetDC works again here and the waiting
    // K reaches the table.
    render_frame();
    EXPECT_EQ(hiscorechar, 0);
    EXPECT_STREQ(hiscorenames[0], "K  ");
}

}  // namespace
