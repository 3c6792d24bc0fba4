// Open only what stat has shown to be a regular file, and check the open
// descriptor again, since the name may change in between.
#include "platform/desktop/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int layer::open_regular_for_reading(const char *name)
{
    struct stat st;
    // Opening a device can do something by itself; a FIFO's open blocks.
    if (stat(name, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}
