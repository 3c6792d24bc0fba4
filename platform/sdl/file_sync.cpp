// The save's way to disk over POSIX: fsync the file, rename it, fsync its folder.
#include "platform/file_sync.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

// The folder that holds name, opened for its fsync: what stands before the
// last slash, or the working folder.
static int open_folder_of(const char *name)
{
    const char *slash = strrchr(name, '/');
    if (slash == nullptr)
        return open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    char folder[PATH_MAX];
    size_t length = slash == name ? 1 : (size_t)(slash - name);
    if (length >= sizeof folder)
        return -1;
    memcpy(folder, name, length);
    folder[length] = 0;
    return open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

static int sync_file(const char *name)
{
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

int replace_file_durably(const char *temp_name, const char *file_name)
{
    // Opened first: a folder that cannot even be opened stops the save
    // before it changes anything.
    int folder = open_folder_of(file_name);
    if (folder < 0)
        return 0;
    // Bytes first, name after: renamed before its bytes are on disk, a power
    // cut could leave the new name on an empty file.
    int replaced = sync_file(temp_name) && rename(temp_name, file_name) == 0;
    int lasting = replaced && fsync(folder) == 0;
    close(folder);
    return lasting;
}
