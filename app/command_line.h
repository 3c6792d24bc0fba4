// The command line: what the player asks for before anything starts. WinMain
// reads it on Linux and on Windows alike, from lpCmdLine.
#ifndef BLOKFALL_APP_COMMAND_LINE_H
#define BLOKFALL_APP_COMMAND_LINE_H

// What a command line asks for.
#define COMMAND_PLAY 0
#define COMMAND_HELP 1
#define COMMAND_VERSION 2
// A word the game does not know: nothing starts.
#define COMMAND_REFUSED 3

// Reads the words of line (blanks between them, a double-quoted stretch kept
// in its word). Every word is read before anything is done, so a wrong one
// refuses the whole line. --window sets *window to 1, --fullscreen to 0, the
// last of them winning; it stays as it was without either. For
// COMMAND_REFUSED *refused and *refused_length give the first word not known.
int read_command_line(const char *line, int *window, const char **refused, int *refused_length);

// Shows the help or the version (standard output; a message box on Windows,
// where a program with a window has no console), or says which word was
// refused (standard error; the box on Windows). The exit code that follows:
// 0, or 2 for a refused word.
int answer_command_line(int command, const char *refused, int refused_length);

#endif
