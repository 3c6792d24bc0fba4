// The table's 80-byte file "hiscores.txt" in the working directory.
#ifndef BLOKFALL_SCORES_FILE_H
#define BLOKFALL_SCORES_FILE_H

// Reads the table once at start-up. 1 on success; 0 with ErrStr set.
int load_hiscores();
// Writes the table in place of the file "hiscores.txt" is or leads to, so
// that it lasts. Called by the Escape command. 1 on success; 0 with ErrStr
// set, the old file as it was, for Cleanup to show as the game ends.
int savehiscores();

#endif
