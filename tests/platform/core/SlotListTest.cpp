// SlotList: entries leave from anywhere, and every one still knows where it is.
#include "platform/core/SlotList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>

namespace rd {
namespace {

struct Entry {
    int id = 0;
    std::uint32_t slot = 0;
};

using Entries = SlotList<Entry, &Entry::slot>;

// Each entry's slot names the place that holds it, and the list holds exactly the expected ones.
void ExpectConsistent(const Entries& list, const std::set<int>& expected) {
    std::set<int> held;
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->slot, i) << "entry " << list[i]->id;
        held.insert(list[i]->id);
    }
    EXPECT_EQ(held, expected);
    EXPECT_EQ(list.size(), expected.size());
}

TEST(SlotListTest, RemovingFromTheFrontMiddleAndBackKeepsEverySlotTrue) {
    std::array<Entry, 6> entries;
    Entries list;
    std::set<int> expected;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].id = static_cast<int>(i);
        list.Add(entries[i]);
        expected.insert(entries[i].id);
    }
    ExpectConsistent(list, expected);
    for (int id : {0, 3, 5, 1, 2, 4}) {  // the first, a middle one, the last, ... down to none
        list.Remove(entries[static_cast<std::size_t>(id)]);
        expected.erase(id);
        ExpectConsistent(list, expected);
    }
    EXPECT_TRUE(list.empty());
}

TEST(SlotListTest, AnEntryCanLeaveAndJoinAgain) {
    std::array<Entry, 3> entries{Entry{0}, Entry{1}, Entry{2}};
    Entries list;
    for (Entry& e : entries)
        list.Add(e);
    list.Remove(entries[0]);
    list.Add(entries[0]);
    ExpectConsistent(list, {0, 1, 2});
    // Walking sees each entry once.
    std::set<int> walked;
    for (const Entry* e : list)
        EXPECT_TRUE(walked.insert(e->id).second);
    EXPECT_EQ(walked.size(), 3u);
}

}  // namespace
}  // namespace rd
