// Temporary folders and whole files.
#include "tests/support/folders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stdlib.h>

TempFolder::TempFolder(const std::string &what)
{
    // mkdtemp writes the real name over the six X's in place, so the template has to be a string
    // of our own, which then holds the path.
    std::string name = (fs::temp_directory_path() / ("blokfall-" + what + "-XXXXXX")).string();
    if (mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("no temporary folder for " + name);
    path_ = name;
    // mkdtemp makes it 0700; a child that gives up root must still get in.
    fs::permissions(path_,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
}

TempFolder::~TempFolder()
{
    // The variable keeps the folders only when it holds something; set but empty, it counts as not
    // set.
    const char *keep_all = std::getenv("BLOKFALL_KEEP_TEMP");
    if (kept_ || (keep_all != nullptr && *keep_all != '\0')) {
        std::fprintf(stderr, "kept %s\n", path_.c_str());
        return;
    }
    // A read-only folder inside would stop the removal halfway.
    std::error_code ec;
    // A destructor must not throw, so the calls from here on report into ec and a failure is
    // passed over.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    // Each folder is opened to its owner before the increment steps down into it, since it could
    // not be listed otherwise. An error ends the walk, and the removal is still tried.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_directory(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

// The old folder is noted before the change. The working folder belongs to the whole process, so
// nested objects must end in reverse order.
InFolder::InFolder(const fs::path &dir) : old_(fs::current_path())
{
    fs::current_path(dir);
}

InFolder::~InFolder()
{
    std::error_code ec;
    fs::current_path(old_, ec);
    if (ec) {
        std::fprintf(stderr, "cannot go back to %s: %s\n", old_.c_str(), ec.message().c_str());
        // Going on would run later code with its relative paths in the wrong folder, and a
        // destructor cannot throw, so the program stops here.
        std::abort();
    }
}

// A file that cannot be opened gives no bytes, just as an empty one does; nothing is thrown.
Bytes read_file(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out a failed write while it can still be reported; left to the stream's
    // destructor it would go unnoticed. A failed open shows here as well.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> files_in(const fs::path &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // The directory iterator promises no order, so the names are sorted to let callers compare
    // them with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}
