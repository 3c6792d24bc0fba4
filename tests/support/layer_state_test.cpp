// The layer's parts list their state as the game's folders do (platform/state_list.h):
// each part's reset puts every listed variable back to its value at program start, and
// the layer's objects are read for every variable they hold, so that one in no list,
// and so not reset, fails.
#include "platform/layer/state.h"
#include "platform/seam/state.h"
#include "platform/testing.h"
#include "tests/support/object_variables.h"
#include "tests/support/test_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

struct Part {
    const char *name;
    void (*reset)();
    std::vector<state_list::Entry> (*listed)();
};

const std::vector<Part> &parts()
{
    static const std::vector<Part> all = {
        {"layer", layer::reset_layer_state, layer::layer_state},
        {"seam", seam::reset_seam_state, seam::seam_state},
    };
    return all;
}

// What the layer's objects may hold besides the lists, each with its reason. The
// queue's slots and the scaler's axes are pointers set once before main to memory of
// their own, which each use writes before it reads; the program's instance is a tag,
// of which only the address is used. The seam's page last shown keeps
// its copy for the process (its forget is the reset), and its count of the journal's
// clearings goes on over resets, so that no line's place taken before one is taken
// for one after.
const std::map<std::string, std::set<std::string>> outside_the_lists = {
    {"layer", {"slots"}},
    {"pixels", {"axes"}},
    {"program", {"instance_tag"}},
    {"seam", {"shown", "clearings"}},
};

// The parts whose every variable is listed (or named above) and reachable here; the
// desktop backend's, which the seam does not link, are held by desktop_state_test.cpp.
const std::set<std::string> parts_checked = {"layer", "pixels", "program", "seam"};

Bytes bytes_of(const state_list::Entry &v)
{
    const unsigned char *at = static_cast<const unsigned char *>(v.at);
    return Bytes(at, at + v.size);
}

// Taken before main, as the variables are initialised as constants and no test has
// touched them yet.
const std::vector<std::vector<Bytes>> at_start = [] {
    std::vector<std::vector<Bytes>> values;
    for (const Part &p : parts()) {
        values.emplace_back();
        for (const state_list::Entry &v : p.listed())
            values.back().push_back(bytes_of(v));
    }
    return values;
}();

void expect_plain_at_start(size_t part, const std::vector<state_list::Entry> &listed)
{
    for (size_t i = 0; i < listed.size(); i++) {
        if (!listed[i].plain)
            continue;
        EXPECT_EQ(bytes_of(listed[i]), at_start[part][i]) << listed[i].name << " not reset";
    }
}

// A run of the layer leaves its values where it left them; the part's reset brings back
// every one. Only plain values are scribbled on: the rest are brought back by their own
// code and compared after a real stop.
TEST(LayerStateReset, EachPartBringsBackWhatItLists)
{
    seam::reset();
    for (size_t part = 0; part < parts().size(); part++) {
        const Part &p = parts()[part];
        SCOPED_TRACE(p.name);
        const std::vector<state_list::Entry> listed = p.listed();
        ASSERT_FALSE(listed.empty());
        for (const state_list::Entry &v : listed)
            if (v.plain)
                std::memset(v.at, 0x5A, v.size);
        p.reset();
        expect_plain_at_start(part, listed);
    }
    seam::reset();
}

// A window made, a key queued and the clock read leave the layer's values changed; the
// layer's stop (at a seam reset) gives back what they hold and brings back every value.
TEST(LayerStateReset, TheLayersStopBringsBackItsStart)
{
    seam::reset(500);
    ASSERT_NE(open_test_window("state", DefWindowProcA, WS_POPUP, 64, 48), nullptr);
    ASSERT_TRUE(seam::press_key(VK_DOWN));
    (void)timeGetTime();
    seam::reset();
    for (size_t part = 0; part < parts().size(); part++) {
        const std::vector<state_list::Entry> listed = parts()[part].listed();
        expect_plain_at_start(part, listed);
    }
    ASSERT_TRUE(seam::press_key(VK_UP)) << "the queue takes no message after the reset";
    seam::reset();
}

// A variable added to a part without going into its list would be left as the last run
// left it: every writable object of the layer is in its own part's list, or named above
// with its reason.
TEST(LayerStateReset, EveryVariableOfTheLayerIsInItsPartsList)
{
    std::map<std::string, std::set<std::string>> expected = outside_the_lists;
    for (const Part &p : parts())
        for (const state_list::Entry &v : p.listed())
            expected[p.name].insert(v.name);
    std::string unreadable;
    std::map<std::string, std::set<std::string>> found;
    for (const auto &[part, names] : writable_objects_by_folder(BLOKFALL_LAYER_OBJECTS, unreadable))
        for (const std::string &name : names)
            if (parts_checked.count(part) != 0)
                found[part].insert(unqualified(name));
    if (!unreadable.empty())
        GTEST_SKIP() << "left out: " << unreadable;
    ASSERT_FALSE(found.empty()) << "no object of the layer was read from "
                                << BLOKFALL_LAYER_OBJECTS;
    expect_objects_are_the_lists(found, expected, "platform/");
}

}  // namespace
