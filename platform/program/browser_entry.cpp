// The program's entry in the page: the working folder made up from what the
// page brought, the game's WinMain with no command line, then the display
// given back and the page told that the program has ended.
#include "platform/backend.h"
#include "platform/browser/data_folder.h"
#include "platform/win32.h"

#include <cstdlib>

namespace {
int instance_tag;
constexpr int SHOW_NORMAL = 1;
}  // namespace

int main()
{
    browser::stage_data_folder("/data");
    char line[] = "";
    const int code = WinMain((HINSTANCE)&instance_tag, nullptr, line, SHOW_NORMAL);
    backend::stop_display();
    // A main that has slept returns to no one in the page: the end is asked for.
    std::exit(code);
}
