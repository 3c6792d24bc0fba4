// The three-character number text of the counters and the table.
#include "scores/number_text.h"

#include <cstdio>
#include <cstring>

enum { TEXT_MAX = 999, TEXT_MIN = -99 };

void num_to_text(int num, char *text)
{
    // Out-of-range numbers are pinned to what three characters can show, so
    // every caller always gets exactly three characters and the zero byte.
    if (num > TEXT_MAX)
        num = TEXT_MAX;
    if (num < TEXT_MIN)
        num = TEXT_MIN;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%3d", num);
    std::memcpy(text, digits, 4);
}
