// What --help, --version and a refused word tell the player, and where.
#include "app/command_line.h"

#include "app/startup.h"

#include <cstdio>

#ifndef BLOKFALL_VERSION
#error "BLOKFALL_VERSION comes from the project's version (app/CMakeLists.txt)"
#endif

// One string in the end: the compiler joins the pieces, and _WIN32 picks which sentence about the
// scores folder goes in. The option names are matched separately in read_command_line, so a new
// option has to be added in both places.
static const char help_text[] =
    "Usage: blokfall [--window | --fullscreen]\n"
    "       blokfall --help | --version\n"
    "\n"
    "Blokfall is a falling-block puzzle game. Pieces of four cells fall into a\n"
    "well ten cells wide; turn them and move them as they fall. Full rows vanish\n"
    "and count as lines, and the line count raises the level, which shortens the\n"
    "fall. Press Enter to start a game.\n"
    "\n"
    "Keys:\n"
    "  Up            rotate the falling piece\n"
    "  Down          drop it one row\n"
    "  Left, Right   move it sideways\n"
    "  + / -         choose the starting level, between games\n"
    "  Delete        clear the high-score table, between games\n"
    "  Enter         start a new game; after a high score, end the name entry\n"
    "  Pause         pause the game, and go on\n"
    "  Escape        save the high-score table and quit\n"
    "  Alt+Enter     switch between full screen and a window\n"
    "\n"
    "Options:\n"
    "  --window      start in a window\n"
    "  --fullscreen  start full screen (the default)\n"
    "  --help        show this help and end\n"
    "  --version     show the version and end\n"
    "BLOKFALL_WINDOWED=1 in the environment also starts in a window; an option\n"
    "wins over it.\n"
    "\n"
    "Scores: the table is hiscores.txt, kept beside the game's eight bitmaps in\n"
#ifdef _WIN32
    "the folder the game is started in (a shortcut's \"Start in\" folder).\n"
#else
    "the folder the game is started in. The command blokfall starts it in\n"
    "$XDG_DATA_HOME/blokfall, else ~/.local/share/blokfall.\n"
#endif
    "Only Escape saves the table.\n";

// Joined at compile time, so BLOKFALL_VERSION has to be defined as a quoted string; a bare number
// would not compile.
static const char version_text[] = "blokfall " BLOKFALL_VERSION "\n";

// A program with a window has no console on Windows: only a box is seen there.
static void tell(const char *text, FILE *stream)
{
#ifdef _WIN32
    (void)stream;
    // No owner window, since WinMain answers before Init creates one. The call returns once the
    // player closes the box, and only then does the exit code follow.
    MessageBoxA(NULL, text, szCaption, MB_OK);
#else
    // fputs adds no line end, so each text carries its own.
    fputs(text, stream);
    fflush(stream);
#endif
}

// Whatever is neither help nor version is reported as a refused word, COMMAND_PLAY included, so
// the caller must keep that one away. refused is read only on that last path; for help and version
// WinMain passes it as NULL.
int answer_command_line(int command, const char *refused, int refused_length)
{
    if (command == COMMAND_HELP) {
        tell(help_text, stdout);
        return 0;
    }
    if (command == COMMAND_VERSION) {
        tell(version_text, stdout);
        return 0;
    }
    // Long enough for any option's name; a longer word is shown cut.
    char line[160];
    // refused points into the command line itself, with no terminator at the word's end, so the
    // precision is what stops the copy there. The fixed text takes 64 characters; with at most 80
    // of the word and the terminator that makes 145, within the 160.
    snprintf(line,
             sizeof line,
             "blokfall: unknown option '%.*s' (blokfall --help lists the options)\n",
             refused_length > 80 ? 80 : refused_length,
             refused);
    tell(line, stderr);
    return 2;
}
