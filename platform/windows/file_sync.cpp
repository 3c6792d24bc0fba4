// The save's way to disk on Windows: flush the file, then a move that returns
// only once it is on disk.
#include "platform/file_sync.h"

#include "platform/win32.h"

int replace_file_durably(const char *temp_name, const char *file_name)
{
    HANDLE file =
        CreateFileA(temp_name, GENERIC_WRITE, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    BOOL flushed = FlushFileBuffers(file);
    CloseHandle(file);
    if (!flushed)
        return 0;
    // Write-through also covers the folder's record of the new name.
    return MoveFileExA(temp_name, file_name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 1
               : 0;
}
