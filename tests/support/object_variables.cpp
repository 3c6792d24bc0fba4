// The writable objects in a library's objects, read with objdump, by the folder of
// each object's source: what the reset tests hold against the folders' lists.
#include "tests/support/object_variables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

// The game's objects as the linker gets them: with LTO, clang's are its own
// bitcode and GCC's slim ones hold no symbol table (the test build makes GCC's
// fat). Empty when readable, else why not.
std::string why_unreadable(const std::string &object)
{
    std::ifstream in(object, std::ios::binary);
    char magic[4] = {};
    in.read(magic, sizeof magic);
    if (std::memcmp(magic, "BC\xc0\xde", 4) == 0)
        return "the game's objects are LLVM bitcode (clang's LTO), which holds no symbol table to "
               "read";
    return "";
}

// One line of objdump -t: "value flags section<TAB>size name". The name of a
// writable object (.bss, .data), or empty.
std::string writable_object_in(const std::string &line)
{
    size_t tab = line.find('\t');
    if (tab == std::string::npos)
        return "";
    std::vector<std::string> left;
    std::string word;
    for (char c : line.substr(0, tab) + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            left.push_back(word);
            word.clear();
        }
    }
    if (left.size() < 3 || std::find(left.begin() + 1, left.end() - 1, "O") == left.end() - 1)
        return "";
    const std::string &section = left.back();
    bool writable = section.rfind(".bss", 0) == 0 ||
                    (section.rfind(".data", 0) == 0 && section.rfind(".data.rel.ro", 0) != 0);
    size_t name_at = line.find(' ', tab);
    if (!writable || name_at == std::string::npos)
        return "";
    std::string name = line.substr(name_at + 1);
    for (const char *visibility : {".hidden ", ".protected ", ".internal "})
        if (name.rfind(visibility, 0) == 0)
            name = name.substr(std::strlen(visibility));
    // The compiler's own: the exception tables' reference to the personality
    // routine, the sanitizers' records of what they watch, GCC's LTO marker.
    for (const char *prefix : {"DW.ref.", "__asan", "__odr_asan", "__ubsan", "__gnu_lto", "."})
        if (name.rfind(prefix, 0) == 0)
            return "";
    return name;
}

// The writable objects that objdump finds in each folder's objects of the
// game's library, by folder: the folder an object's source is in, whatever
// path the generator gives the object (Ninja's has a "./" in it). objdump,
// not nm: nm shows what the LTO plugin says of a fat object, without its
// statics or sections.
}  // namespace

std::map<std::string, std::set<std::string>> writable_objects_by_folder(const char *objects,
                                                                        std::string &unreadable)
{
    std::map<std::string, std::set<std::string>> found;
    std::ifstream list(objects);
    std::string object;
    while (std::getline(list, object)) {
        if (object.empty())
            continue;
        unreadable = why_unreadable(object);
        if (!unreadable.empty())
            return {};
        std::string folder =
            std::filesystem::path(object).lexically_normal().parent_path().filename();
        std::set<std::string> &names = found[folder];
        std::string command = std::string(BLOKFALL_OBJDUMP) + " -t -C '" + object + "'";
        FILE *out = popen(command.c_str(), "r");
        EXPECT_NE(out, nullptr) << command;
        if (out == nullptr)
            continue;
        char line[1024];
        bool slim = false;
        while (std::fgets(line, sizeof line, out) != nullptr) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            slim = slim || text.find(" __gnu_lto_slim") != std::string::npos;
            std::string name = writable_object_in(text);
            if (!name.empty())
                names.insert(name);
        }
        EXPECT_EQ(pclose(out), 0) << command;
        if (slim) {
            unreadable = "GCC's slim LTO objects hold no symbol table of the game's: " + object;
            return {};
        }
    }
    return found;
}

std::string missing_from(const std::set<std::string> &names, const std::set<std::string> &from)
{
    std::string text;
    for (const std::string &name : names)
        if (from.count(name) == 0)
            text += (text.empty() ? "" : " ") + name;
    return text;
}

void expect_objects_are_the_lists(const std::map<std::string, std::set<std::string>> &found,
                                  const std::map<std::string, std::set<std::string>> &listed,
                                  const std::string &root)
{
    const std::set<std::string> none;
    auto of = [&none](const std::map<std::string, std::set<std::string>> &by_folder,
                      const std::string &folder) -> const std::set<std::string> & {
        const auto it = by_folder.find(folder);
        return it != by_folder.end() ? it->second : none;
    };
    for (const auto &[folder, names] : found)
        EXPECT_EQ(missing_from(names, of(listed, folder)), "")
            << "held by " << root << folder << "/ but not in its list, so not reset";
    for (const auto &[folder, names] : listed)
        EXPECT_EQ(missing_from(names, of(found, folder)), "")
            << "listed for " << root << folder << "/ but not found in its objects";
}

std::string unqualified(const std::string &name)
{
    const std::string anonymous = "(anonymous namespace)::";
    const size_t at = name.rfind(anonymous);
    std::string bare = at == std::string::npos ? name : name.substr(at + anonymous.size());
    // Clang's demangler tags a variable whose type holds a string with its ABI.
    const size_t tag = bare.find("[abi:");
    return tag == std::string::npos ? bare : bare.substr(0, tag);
}
