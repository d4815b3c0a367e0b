// StoredKeyTest: a declared key reads its fallback while absent and keeps the stored format of
// the plain calls, so moving a reader onto its declaration changes no saved file.
#include "platform/store/StoredKey.hpp"

#include <gtest/gtest.h>

namespace rd {
namespace {

// Checks typed keys against plain PlayerPrefs calls in both directions: what a key writes is read
// back with calls such as GetInt, and values set plainly are read through the key. The tests share
// one static store, so each starts by emptying it with DeleteAll.
constexpr StoredKey<bool> kOn{"Switch", true, "test"};
constexpr StoredKey<std::int32_t> kCount{"Count", 7, "test"};
constexpr StoredKey<float> kLength{"Length", 1.5f, "test"};
constexpr StoredKey<std::string> kName{"Name", "nobody", "test"};

TEST(StoredKey, AnAbsentKeyReadsItsFallbackAndStaysAbsent) {
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(kOn.Read());
    EXPECT_EQ(kCount.Read(), 7);
    EXPECT_EQ(kLength.Read(), 1.5f);
    EXPECT_EQ(kName.Read(), "nobody");
    EXPECT_EQ(kName.ReadOr("else"), "else");
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
}

TEST(StoredKey, AFlagIsStoredAsTheIntegerOneOrZero) {
    PlayerPrefs::DeleteAll();
    kOn.Write(false);
    // The fallback 5 is neither 0 nor 1, so it would reveal a flag that was missing or stored as
    // another type.
    EXPECT_EQ(PlayerPrefs::GetInt("Switch", 5), 0);
    EXPECT_FALSE(kOn.Read());
    kOn.Write(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Switch", 5), 1);
    PlayerPrefs::SetInt("Switch", 2);
    EXPECT_TRUE(kOn.Read()) << "any integer but 0 reads as on";
    kOn.Forget();
    EXPECT_FALSE(kOn.IsStored());
}

TEST(StoredKey, ASlotPrefixNamesTheSlotsOwnKey) {
    PlayerPrefs::DeleteAll();
    // The prefix goes in front of the name: Fb and Count make FbCount, and plain Count stays
    // absent.
    kCount.Write(3, "Fb");
    kLength.Write(2.25f, "Guest");
    EXPECT_EQ(PlayerPrefs::GetInt("FbCount"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("GuestLength"), 2.25f);
    EXPECT_EQ(kCount.Read("Fb"), 3);
    EXPECT_EQ(kCount.Read("Guest"), 7) << "the other slot still has none";
    EXPECT_FALSE(kCount.IsStored());
}

TEST(StoredKey, AValueOfAnotherTypeReadsAsTheFallback) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("Count", "12");
    // The text 12 is not parsed as a number; the declared 7 comes back.
    EXPECT_EQ(kCount.Read(), 7);
    kName.Write("Kim");
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Kim");
}

}  // namespace
}  // namespace rd
