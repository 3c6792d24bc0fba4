// Temporary folders and whole files: the one place every test, fuzz target and
// benchmark makes its folders. No GoogleTest here, so that the fuzz targets and
// the benchmarks link it too.
#ifndef BLOKFALL_TESTS_SUPPORT_FOLDERS_H
#define BLOKFALL_TESTS_SUPPORT_FOLDERS_H

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

// A fresh folder "blokfall-<what>-XXXXXX" under the system's temporary folder
// (TMPDIR, else /tmp), open to every user so that a child running as nobody
// can enter it; throws when none can be made. On the way out it goes with all
// it holds, whatever modes a test left inside it; that never throws. It stays,
// and says where on standard error, once kept or with BLOKFALL_KEEP_TEMP set
// (the Python tests' folders follow the same setting: tests/support/scratch.py).
class TempFolder {
public:
    explicit TempFolder(const std::string &what);
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const fs::path &path() const
    {
        return path_;
    }
    // Left in place for a person to look into after the test.
    void keep()
    {
        kept_ = true;
    }

private:
    fs::path path_;
    bool kept_ = false;
};

// The working folder is dir while this lives (throws when it cannot enter);
// afterwards it is where it was. Where it cannot go back it says so and
// aborts: every relative path after it would be wrong.
class InFolder {
public:
    explicit InFolder(const fs::path &dir);
    ~InFolder();
    InFolder(const InFolder &) = delete;
    InFolder &operator=(const InFolder &) = delete;

private:
    fs::path old_;
};

// Empty when there is no such file.
Bytes read_file(const fs::path &path);
// Throws when the bytes do not all reach the file.
void write_file(const fs::path &path, const Bytes &bytes);
// The names in dir, sorted.
std::vector<std::string> files_in(const fs::path &dir);

#endif
