/*
 * Defining fsync here routes the program's flushes through a recorder that notes each one, then
 * refuses it or passes it on. The state is global, so tests must call reset before relying on it.
 */
#include "tests/hiscore_file/disk_spy.h"

#include <cerrno>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::vector<disk_spy::Flush> seen;
std::string watched;
bool files_refused = false;
bool folders_refused = false;

}  // namespace

void disk_spy::reset(const std::string &watched_name)
{
    seen.clear();
    watched = watched_name;
    files_refused = false;
    folders_refused = false;
}

const std::vector<disk_spy::Flush> &disk_spy::flushes()
{
    return seen;
}

void disk_spy::refuse_files()
{
    files_refused = true;
}

void disk_spy::refuse_folders()
{
    folders_refused = true;
}

// Stands in front of the C library's fsync for the whole program.
extern "C" int fsync(int fd)
{
    struct stat flushed = {};
    struct stat now = {};
    if (fstat(fd, &flushed) != 0)
        return -1;
    bool folder = S_ISDIR(flushed.st_mode);
    ino_t watched_then = !watched.empty() && stat(watched.c_str(), &now) == 0 ? now.st_ino : 0;
    // Recorded before any refusal, so refused flushes appear in the list too.
    seen.push_back({folder, flushed.st_ino, watched_then});
    if (folder ? folders_refused : files_refused) {
        errno = EIO;
        return -1;
    }
    // The raw system call is needed because calling fsync here would recurse.
    return static_cast<int>(syscall(SYS_fsync, fd));
}
