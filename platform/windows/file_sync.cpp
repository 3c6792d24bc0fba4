// The score file on Windows: only disk files are opened, a link is followed
// to its final file, the temporary file is made with CREATE_NEW, and the save
// is a flush and a move that returns only once it is on disk.
#include "platform/file_sync.h"

#include "platform/temp_names.h"
#include "platform/win32.h"

#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <io.h>

namespace {

// A C stream over the handle, which it then owns.
std::FILE *stream_on(HANDLE file, int flags, const char *mode)
{
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), flags);
    if (fd < 0) {
        CloseHandle(file);
        return nullptr;
    }
    std::FILE *stream = _fdopen(fd, mode);
    if (stream == nullptr)
        _close(fd);
    return stream;
}

// Without backup semantics a folder cannot be opened; a pipe or a device is
// no disk file.
HANDLE open_disk_file(const char *name, DWORD access)
{
    HANDLE file = CreateFileA(name,
                              access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE,
                              NULL,
                              OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL,
                              NULL);
    if (file != INVALID_HANDLE_VALUE && GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// A save killed before its move leaves its file: it goes.
void remove_leftovers(const char *target)
{
    char pattern[MAX_PATH + 8];
    char leftover[MAX_PATH + 16];
    const char *base = base_name_of(target);
    const std::size_t folder_length = static_cast<std::size_t>(base - target);
    int written = std::snprintf(pattern, sizeof pattern, "%s.new*", target);
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof pattern)
        return;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            !is_leftover_temp_name(found.cFileName, base))
            continue;
        written = std::snprintf(
            leftover, sizeof leftover, "%.*s%s", (int)folder_length, target, found.cFileName);
        if (written > 0 && static_cast<std::size_t>(written) < sizeof leftover)
            DeleteFileA(leftover);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

unsigned long long temp_seed()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<unsigned long long>(counter.QuadPart) ^
           (static_cast<unsigned long long>(GetCurrentProcessId()) << 32);
}

}  // namespace

std::FILE *open_regular_file(const char *name)
{
    HANDLE file = open_disk_file(name, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    return stream_on(file, _O_RDONLY | _O_BINARY, "rb");
}

int save_target(const char *name, char *target, std::size_t target_size)
{
    DWORD attributes = GetFileAttributesA(name);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND && copy_name(target, target_size, name);
    // A table made read-only stays as it is.
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
        return 0;
    // Opening it for writing, which changes nothing, asks whether this user
    // may write it in place; through a link it also names the final file.
    HANDLE file = open_disk_file(name, GENERIC_WRITE);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    int found = 1;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        DWORD length = GetFinalPathNameByHandleA(
            file, target, static_cast<DWORD>(target_size), FILE_NAME_NORMALIZED);
        found = length > 0 && length < target_size;
    } else {
        found = copy_name(target, target_size, name);
    }
    CloseHandle(file);
    return found;
}

std::FILE *create_temp_file(const char *target, char *temp_name, std::size_t temp_size)
{
    remove_leftovers(target);
    for (int attempt = 0; attempt < 100; attempt++) {
        if (!make_temp_name(target, temp_seed() + attempt, temp_name, temp_size))
            return nullptr;
        HANDLE file =
            CreateFileA(temp_name, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
        if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS)
            continue;
        if (file == INVALID_HANDLE_VALUE)
            return nullptr;
        return stream_on(file, _O_WRONLY | _O_BINARY, "wb");
    }
    return nullptr;
}

int replace_file_durably(const char *temp_name, const char *file_name)
{
    HANDLE file =
        CreateFileA(temp_name, GENERIC_WRITE, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return REPLACE_FAILED;
    BOOL flushed = FlushFileBuffers(file);
    CloseHandle(file);
    if (!flushed)
        return REPLACE_FAILED;
    // Write-through also covers the folder's record of the new name.
    return MoveFileExA(temp_name, file_name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? REPLACE_LASTING
               : REPLACE_FAILED;
}
