// MessageBoxA in the page: a line under the canvas, and standard error (the
// browser's console).
#include "platform/backend.h"
#include "platform/browser/page.h"

#include <cstdio>

namespace backend {

void show_message(const char *caption, const char *text)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    blokfall_show_message(caption, text);
}

}  // namespace backend
