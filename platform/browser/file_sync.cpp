// The score file in the page: the working folder is the program's own (no
// other user, no one to plant a link), kept in the browser's storage. A save
// is done once the browser has stored the folder, not when the rename is.
#include "platform/file_sync.h"

#include "platform/browser/page.h"
#include "platform/temp_names.h"

#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

unsigned long long temp_counter;

// A save that failed before its rename leaves its file, which the next sync
// of the folder would keep for good: it goes first. The table is in the
// working folder, as every file of the game is.
void remove_leftovers(const char *target)
{
    DIR *dir = opendir(".");
    if (dir == nullptr)
        return;
    const char *base = base_name_of(target);
    while (const dirent *entry = readdir(dir)) {
        if (is_leftover_temp_name(entry->d_name, base))
            unlink(entry->d_name);
    }
    closedir(dir);
}

}  // namespace

std::FILE *open_regular_file(const char *name)
{
    struct stat st;
    if (stat(name, &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    return std::fopen(name, "rb");
}

int save_target(const char *name, char *target, std::size_t target_size)
{
    struct stat st;
    if (lstat(name, &st) != 0)
        return errno == ENOENT && copy_name(target, target_size, name) ? 1 : 0;
    if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR))
        return 0;
    return copy_name(target, target_size, name) ? 1 : 0;
}

std::FILE *create_temp_file(const char *target, char *temp_name, std::size_t temp_size)
{
    remove_leftovers(target);
    for (int attempt = 0; attempt < 100; attempt++) {
        if (!make_temp_name(target, ++temp_counter, temp_name, temp_size))
            return nullptr;
        const int fd = open(temp_name, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return nullptr;
        std::FILE *file = fdopen(fd, "wb");
        if (file == nullptr) {
            close(fd);
            unlink(temp_name);
        }
        return file;
    }
    return nullptr;
}

int replace_file_durably(const char *temp_name, const char *file_name)
{
    if (std::rename(temp_name, file_name) != 0)
        return REPLACE_FAILED;
    return blokfall_sync_files() ? REPLACE_LASTING : REPLACE_NOT_FLUSHED;
}
