// For the benchmark only: with BLOKFALL_FLIP_LOG=PATH set, each Flip appends
// a line with the clock the game reads, so that the fall timer's lateness can
// be measured from outside. Without the setting a Flip pays one comparison.
#include "platform/backend.h"
#include "platform/desktop/present.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int NOT_READ = -2;
int log_fd = NOT_READ;
}  // namespace

namespace layer {

void note_flip()
{
    if (log_fd == NOT_READ) {
        const char *path = getenv("BLOKFALL_FLIP_LOG");
        log_fd = path == nullptr || path[0] == '\0'
                     ? -1
                     : open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    if (log_fd < 0)
        return;
    char line[16];
    const int n = snprintf(
        line, sizeof line, "%u\n", (unsigned)(uint32_t)(backend::monotonic_ns() / 1000000));
    if (n > 0 && write(log_fd, line, (size_t)n) != n)
        log_fd = -1;
}

}  // namespace layer
