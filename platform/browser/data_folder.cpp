// The working folder of the game in the page: the score file kept in the
// browser's storage (web/pre.js mounts it), the bitmaps from the files the
// page brought along, linked in rather than copied so that they are not
// stored again on every visit.
#include "platform/browser/data_folder.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char SCORE_FILE[] = "hiscores.txt";

bool copy_file(const std::string &from, const char *to)
{
    std::FILE *in = std::fopen(from.c_str(), "rb");
    std::FILE *out = in != nullptr ? std::fopen(to, "wb") : nullptr;
    bool copied = out != nullptr;
    char buffer[4096];
    std::size_t n;
    while (copied && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        copied = std::fwrite(buffer, 1, n, out) == n;
    copied = copied && !std::ferror(in);
    if (out != nullptr && std::fclose(out) != 0)
        copied = false;
    if (in != nullptr)
        std::fclose(in);
    return copied;
}

}  // namespace

namespace browser {

void stage_data_folder(const char *brought)
{
    DIR *dir = opendir(brought);
    if (dir == nullptr)
        return;
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.')
            continue;
        const std::string from = std::string(brought) + "/" + name;
        struct stat st;
        // Only a first visit takes the fresh table; later ones keep their own.
        if (std::strcmp(name, SCORE_FILE) == 0) {
            if (lstat(name, &st) != 0)
                copy_file(from, name);
            continue;
        }
        // The storage keeps a link as an empty file: the bitmaps are linked
        // afresh on every visit.
        unlink(name);
        symlink(from.c_str(), name);
    }
    closedir(dir);
}

}  // namespace browser
