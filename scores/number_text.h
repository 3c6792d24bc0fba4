#ifndef BLOKFALL_SCORES_NUMBER_TEXT_H
#define BLOKFALL_SCORES_NUMBER_TEXT_H

// Writes num as exactly three characters, right-aligned, and a zero byte.
// Used for the line count, the level and the high scores.
void num_to_text(int num, char *text);

#endif
