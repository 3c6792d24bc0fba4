// The desktop backend lists its state as the layer's other parts do
// (platform/desktop/state.h): its reset puts every listed variable back to its value at
// program start, a real start and stop of the display leave them there, and its objects
// are read for every variable they hold, so that one in no list fails.
#include "platform/backend.h"
#include "platform/desktop/state.h"
#include "tests/support/object_variables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytes_of(const state_list::Entry &v)
{
    const unsigned char *at = static_cast<const unsigned char *>(v.at);
    return Bytes(at, at + v.size);
}

// Taken before main: the variables are initialised as constants.
const std::vector<Bytes> at_start = [] {
    std::vector<Bytes> values;
    for (const state_list::Entry &v : desktop::desktop_state())
        values.push_back(bytes_of(v));
    return values;
}();

void expect_at_start()
{
    const std::vector<state_list::Entry> listed = desktop::desktop_state();
    ASSERT_EQ(listed.size(), at_start.size());
    for (size_t i = 0; i < listed.size(); i++) {
        if (!listed[i].plain)
            continue;
        EXPECT_EQ(bytes_of(listed[i]), at_start[i]) << listed[i].name << " not reset";
    }
}

TEST(DesktopStateReset, TheResetBringsBackWhatItLists)
{
    for (const state_list::Entry &v : desktop::desktop_state())
        if (v.plain)
            std::memset(v.at, 0x5A, v.size);
    desktop::reset_desktop_state();
    expect_at_start();
}

// SDL's own display with no screen: the start sets the clock and the display's flags,
// the stop closes what it opened and puts them back, and the display starts again.
TEST(DesktopStateReset, TheDisplaysStopBringsBackItsStart)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(backend::start_display());
    ASSERT_GE(backend::monotonic_ns(), 0);
    backend::stop_display();
    expect_at_start();
    ASSERT_TRUE(backend::start_display()) << "no start after the stop";
    backend::stop_display();
    expect_at_start();
}

// What the desktop's objects may hold besides the lists, each with its reason: the
// function-local once-a-process flags and handles (the X libraries, opened once; the
// handlers, set once; XConnectionNumber, looked up once), the buffers each plain put and
// each window band write before they are read, and the present's copy of the page last shown
// (kept for the process; its forget is the reset).
const std::set<std::string> outside_the_lists = {
    "io_error_handler_set()::set",
    "set_x_error_handler()::set",
    "x11_connection()::connection_number",
    "layer::x11_library()::library",
    "layer::xext_library()::library",
    "guard variable for layer::x11_library()::library",
    "guard variable for layer::xext_library()::library",
    "plain_buffer",
    "band",
    "shown",
};

TEST(DesktopStateReset, EveryVariableOfTheDesktopIsInItsLists)
{
    std::set<std::string> expected = outside_the_lists;
    for (const state_list::Entry &v : desktop::desktop_state())
        expected.insert(v.name);
    for (const state_list::Entry &v : desktop::desktop_kept())
        expected.insert(v.name);
    std::string unreadable;
    std::map<std::string, std::set<std::string>> by_folder =
        writable_objects_by_folder(BLOKFALL_LAYER_OBJECTS, unreadable);
    std::set<std::string> found;
    for (const std::string &name : by_folder["desktop"])
        found.insert(unqualified(name));
    if (!unreadable.empty())
        GTEST_SKIP() << "left out: " << unreadable;
    ASSERT_FALSE(found.empty()) << "no object of the desktop was read from "
                                << BLOKFALL_LAYER_OBJECTS;
    EXPECT_EQ(missing_from(found, expected), "")
        << "held by platform/desktop/ but not in its lists, so not reset";
    EXPECT_EQ(missing_from(expected, found), "")
        << "listed for platform/desktop/ but not found in its objects";
}

}  // namespace
