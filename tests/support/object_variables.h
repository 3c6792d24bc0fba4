// The writable objects that objdump finds in a library's objects (a file of their
// paths, one a line), by the folder each object's source is in.
#ifndef BLOKFALL_TESTS_OBJECT_VARIABLES_H
#define BLOKFALL_TESTS_OBJECT_VARIABLES_H

#include <map>
#include <set>
#include <string>

// Empty, with unreadable set to why, when the objects hold no symbol table to read.
std::map<std::string, std::set<std::string>> writable_objects_by_folder(const char *objects,
                                                                        std::string &unreadable);
// A file-scope name as a list gives it: without the namespaces it is private to.
std::string unqualified(const std::string &name);
// The names of one set that the other lacks, blank-separated.
std::string missing_from(const std::set<std::string> &names, const std::set<std::string> &from);
// Each folder's writable objects against its list, both ways: a name in one and not the
// other fails, the folder named under `root` ("platform/", or "" for the game's folders).
void expect_objects_are_the_lists(const std::map<std::string, std::set<std::string>> &found,
                                  const std::map<std::string, std::set<std::string>> &listed,
                                  const std::string &root);

#endif
