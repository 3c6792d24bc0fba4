// The program's entry on Linux: the game's WinMain with the arguments as its
// command line, then the backend gives back the display.
#include "platform/backend.h"
#include "platform/win32.h"

#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
int instance_tag;
// ShowWindow's SW_SHOWNORMAL: what Windows hands a program started the ordinary way.
constexpr int SHOW_NORMAL = 1;

// The arguments as Windows hands a program its command line: the words after
// the program's name, one blank between them, a word with blanks in quotes.
std::string command_line(int argc, char **argv)
{
    std::string line;
    for (int i = 1; i < argc; i++) {
        const std::string word = argv[i];
        if (!line.empty())
            line += ' ';
        if (word.empty() || word.find_first_of(" \t") != std::string::npos)
            line += '"' + word + '"';
        else
            line += word;
    }
    return line;
}
}  // namespace

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // Each mode switch frees and makes surfaces of a megabyte or more. glibc would
    // raise its threshold for handing such blocks back at the first free and keep
    // them after; a fixed one gives them back, so resident memory falls again.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::string line = command_line(argc, argv);
    const int code = WinMain((HINSTANCE)&instance_tag, nullptr, line.data(), SHOW_NORMAL);
    // The process's end takes back the layer's memory; the display is the platform's.
    backend::stop_display();
    return code;
}
