// The command line's words.
#include "app/command_line.h"

#include <cstddef>
#include <cstring>

static int is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end of the word that starts at word: the next blank outside quotes.
static const char *word_end(const char *word)
{
    int quoted = 0;
    while (*word != '\0' && (quoted || !is_blank(*word))) {
        if (*word == '"')
            quoted = !quoted;
        word++;
    }
    return word;
}

// Whether the word from begin to end, its quotes left out, is name.
static int word_is(const char *begin, const char *end, const char *name)
{
    for (; begin < end; begin++) {
        if (*begin == '"')
            continue;
        if (*name == '\0' || *begin != *name)
            return 0;
        name++;
    }
    return *name == '\0';
}

int read_command_line(const char *line, int *window, const char **refused, int *refused_length)
{
    int command = COMMAND_PLAY;
    int asked_window = *window;
    const char *at = line != NULL ? line : "";

    for (;;) {
        while (is_blank(*at))
            at++;
        if (*at == '\0')
            break;
        const char *end = word_end(at);
        if (word_is(at, end, "--window")) {
            asked_window = 1;
        } else if (word_is(at, end, "--fullscreen")) {
            asked_window = 0;
        } else if (word_is(at, end, "--help")) {
            command = COMMAND_HELP;
        } else if (word_is(at, end, "--version")) {
            // The help says more, so it wins over the version wherever each comes.
            if (command != COMMAND_HELP)
                command = COMMAND_VERSION;
        } else {
            *refused = at;
            *refused_length = static_cast<int>(end - at);
            return COMMAND_REFUSED;
        }
        at = end;
    }
    if (command == COMMAND_PLAY)
        *window = asked_window;
    return command;
}
