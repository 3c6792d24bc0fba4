// The ten-entry high-score table, its insertion, clearing and name entry.
#include "scores/table.h"

#include <cstring>

#include "game/state.h"
#include "scores/number_text.h"

#define DEFINE_SCORES_VARIABLE(type, name, dims, start) type name dims = start;
SCORES_STATE(DEFINE_SCORES_VARIABLE)

enum { NAME_CHARS = 3, FIRST_TYPED = 32, LAST_TYPED = 127 };

void reset_scores_state()
{
#define RESET_SCORES_VARIABLE(type, name, dims, start) \
    {                                                  \
        type fresh dims = start;                       \
        std::memcpy(&name, &fresh, sizeof name);       \
    }
    SCORES_STATE(RESET_SCORES_VARIABLE)
}

static void set_blank_name(int entry)
{
    std::memcpy(hiscorenames[entry], "   ", HISCORE_NAME_BYTES);
}

// A name is its first three characters: a field from the file may lack its
// zero byte, so copy the field's four bytes and never read beyond them.
static void copy_entry(int to, int from)
{
    std::memcpy(hiscorenames[to], hiscorenames[from], HISCORE_NAME_BYTES);
    hiscorenames[to][NAME_CHARS] = 0;
    hiscores[to] = hiscores[from];
    std::memcpy(hiscorestext[to], hiscorestext[from], sizeof hiscorestext[to]);
}

void checkhiscore()
{
    // The last assignment wins: the new entry goes below every equal count.
    for (int i = HISCORE_ENTRIES - 1; i >= 0; i--) {
        if (hiscores[i] < score) {
            enteringhiscore = 1;
            newposition = i;
        }
    }
    if (enteringhiscore == 0)
        return;
    for (int j = HISCORE_ENTRIES - 2; j >= newposition; j--)
        copy_entry(j + 1, j);
    set_blank_name(newposition);
    hiscores[newposition] = score;
    num_to_text(score, hiscorestext[newposition]);
    hiscorecharnum = 0;
    hiscorechar = 0;
}

void clearhiscores()
{
    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        set_blank_name(i);
        hiscores[i] = 0;
        num_to_text(0, hiscorestext[i]);
    }
}

void capture_hiscore_char(int code)
{
    // A later key before the write replaces the one waiting.
    if (enteringhiscore == 1 && code >= FIRST_TYPED && code <= LAST_TYPED)
        hiscorechar = static_cast<char>(code);
}

void write_hiscore_char()
{
    if (enteringhiscore != 1 || hiscorechar == 0)
        return;
    // Past the third character every new one replaces the third.
    if (hiscorecharnum > NAME_CHARS - 1)
        hiscorecharnum = NAME_CHARS - 1;
    hiscorenames[newposition][hiscorecharnum] = hiscorechar;
    if (hiscorecharnum < NAME_CHARS)
        hiscorecharnum += 1;
    hiscorechar = 0;
}

void backspace_hiscore_char()
{
    if (enteringhiscore != 1)
        return;
    if (hiscorecharnum > 0)
        hiscorecharnum -= 1;
    hiscorenames[newposition][hiscorecharnum] = ' ';
}

void end_hiscore_entry()
{
    enteringhiscore = 0;
}
