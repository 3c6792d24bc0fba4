// The score file over POSIX: only regular files are opened, links are
// followed only where their owner owns what they lead to, the temporary file
// is made with O_EXCL, and the save is fsync, rename, fsync of the folder.
#include "platform/file_sync.h"

#include "platform/desktop/regular_file.h"
#include "platform/temp_names.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MAX_LINK_HOPS = 40;

// What stands before the last slash of name, or "." for a bare name.
bool folder_of(const char *name, char *folder, std::size_t size)
{
    const char *slash = std::strrchr(name, '/');
    if (slash == nullptr)
        return copy_name(folder, size, ".");
    std::size_t length = slash == name ? 1 : static_cast<std::size_t>(slash - name);
    if (length >= size)
        return false;
    std::memcpy(folder, name, length);
    folder[length] = 0;
    return true;
}

// Where the link at path leads, counted from the folder it stands in.
bool follow_link(char *path, std::size_t size)
{
    char link[PATH_MAX];
    ssize_t length = readlink(path, link, sizeof link - 1);
    if (length < 0 || length == static_cast<ssize_t>(sizeof link - 1))
        return false;
    link[length] = 0;
    if (link[0] == '/' || std::strchr(path, '/') == nullptr)
        return copy_name(path, size, link);
    char folder[PATH_MAX];
    if (!folder_of(path, folder, sizeof folder))
        return false;
    int written = std::snprintf(path, size, "%s/%s", folder, link);
    return written > 0 && static_cast<std::size_t>(written) < size;
}

bool owned_by(const char *name, uid_t owner)
{
    struct stat st;
    return stat(name, &st) == 0 && st.st_uid == owner;
}

// A save killed between making its file and the rename leaves the file: ours
// and regular, it goes. Nothing of anyone else's is touched.
void remove_leftovers(const char *target)
{
    char folder[PATH_MAX];
    if (!folder_of(target, folder, sizeof folder))
        return;
    DIR *dir = opendir(folder);
    if (dir == nullptr)
        return;
    const char *base = base_name_of(target);
    while (const dirent *entry = readdir(dir)) {
        struct stat st;
        if (is_leftover_temp_name(entry->d_name, base) &&
            fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == geteuid())
            unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

// Guessing the name does not help anyone: O_EXCL makes it ours or nothing.
unsigned long long temp_seed()
{
    unsigned long long seed = 0;
    if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof seed))
        return seed;
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<unsigned long long>(now.tv_nsec) ^
           (static_cast<unsigned long long>(getpid()) << 32);
}

int sync_file(const char *name)
{
    int fd = open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

std::FILE *open_regular_file(const char *name)
{
    int fd = layer::open_regular_for_reading(name);
    if (fd < 0)
        return nullptr;
    std::FILE *file = fdopen(fd, "rb");
    if (file == nullptr)
        close(fd);
    return file;
}

int save_target(const char *name, char *target, std::size_t target_size)
{
    char path[PATH_MAX];
    if (!copy_name(path, sizeof path, name))
        return 0;
    bool through_link = false;
    uid_t link_owner = 0;
    for (int hop = 0; hop <= MAX_LINK_HOPS; hop++) {
        struct stat st;
        if (lstat(path, &st) != 0) {
            if (errno != ENOENT)
                return 0;
            char folder[PATH_MAX];
            if (through_link &&
                (!folder_of(path, folder, sizeof folder) || !owned_by(folder, link_owner)))
                return 0;
            return copy_name(target, target_size, path) ? 1 : 0;
        }
        if (through_link && st.st_uid != link_owner)
            return 0;
        if (S_ISLNK(st.st_mode)) {
            if (!follow_link(path, sizeof path))
                return 0;
            through_link = true;
            link_owner = st.st_uid;
            continue;
        }
        // A table made read-only stays as it is, as it did when the save
        // opened the file itself for writing; so does one this user may not
        // write, which the rename would otherwise take over.
        if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR) ||
            faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0)
            return 0;
        return copy_name(target, target_size, path) ? 1 : 0;
    }
    return 0;
}

std::FILE *create_temp_file(const char *target, char *temp_name, std::size_t temp_size)
{
    remove_leftovers(target);
    struct stat old;
    const bool kept = stat(target, &old) == 0;
    const mode_t mode = kept ? (old.st_mode & 07777) : 0666;
    for (int attempt = 0; attempt < 100; attempt++) {
        if (!make_temp_name(target, temp_seed() + attempt, temp_name, temp_size))
            return nullptr;
        int fd = open(temp_name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return nullptr;
        // The umask may have taken bits the old file had.
        std::FILE *file = kept && fchmod(fd, mode) != 0 ? nullptr : fdopen(fd, "wb");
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
    // Opened first: a folder that cannot even be opened stops the save
    // before it changes anything.
    char folder_name[PATH_MAX];
    if (!folder_of(file_name, folder_name, sizeof folder_name))
        return REPLACE_FAILED;
    int folder = open(folder_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return REPLACE_FAILED;
    // Bytes first, name after: renamed before its bytes are on disk, a power
    // cut could leave the new name on an empty file.
    int result = REPLACE_FAILED;
    if (sync_file(temp_name) && rename(temp_name, file_name) == 0)
        result = fsync(folder) == 0 ? REPLACE_LASTING : REPLACE_NOT_FLUSHED;
    close(folder);
    return result;
}
