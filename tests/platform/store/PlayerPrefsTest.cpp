// PlayerPrefs: types, fallbacks, deletes, and lossless round trips through a closed and reopened
// file.
#include "platform/store/PlayerPrefs.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "StoreTestSupport.hpp"

namespace rd::test {
namespace {

using Value = std::variant<std::int32_t, float, std::string>;

// The type held by the variant picks the setter. The setters' outcome is not checked here:
// HoldsExactly finds out whether the value arrived.
void Store(const std::string& key, const Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        PlayerPrefs::SetInt(key, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        PlayerPrefs::SetFloat(key, *real);
    } else {
        PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
}

// Reads the key as the value's type with a fallback that cannot be the stored value, and
// compares bit for bit (so NaN payloads and -0 count).
::testing::AssertionResult HoldsExactly(const std::string& key, const Value& expected) {
    // Checked first, so a lost key is reported as missing and not as a wrong value.
    if (!PlayerPrefs::HasKey(key)) return ::testing::AssertionFailure() << key << " is missing";
    if (const auto* number = std::get_if<std::int32_t>(&expected)) {
        // Uses 2 when the stored value is 1, and 1 otherwise. A fixed fallback of 0 would let a
        // lost "IntZero" pass as found.
        const std::int32_t fallback = *number == 1 ? 2 : 1;
        const std::int32_t got = PlayerPrefs::GetInt(key, fallback);
        if (got == *number) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << key << " holds " << got << ", not " << *number;
    }
    if (const auto* real = std::get_if<float>(&expected)) {
        const std::uint32_t want = std::bit_cast<std::uint32_t>(*real);
        // The same idea by bits: 2.0 when 1.0 is stored, 1.0 for everything else, NaN included.
        const float fallback = want == std::bit_cast<std::uint32_t>(1.0f) ? 2.0f : 1.0f;
        const std::uint32_t got =
            std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat(key, fallback));
        if (got == want) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << key << " holds bits " << std::hex << got << ", not " << want;
    }
    const std::string& want = std::get<std::string>(expected);
    // Longer than the wanted text, so it can never equal it, even when that is empty.
    const std::string got = PlayerPrefs::GetString(key, want + "-fallback");
    if (got == want) return ::testing::AssertionSuccess();
    // PrintToString escapes control characters and unprintable bytes, so a difference in them can
    // be seen in the failure message.
    return ::testing::AssertionFailure() << key << " holds " << ::testing::PrintToString(got)
                                         << ", not " << ::testing::PrintToString(want);
}

struct Entry {
    std::string key;
    Value value;
};

// The values that break naive stores: extremes, NaN payloads, signed zero, subnormals,
// embedded NUL, emoji, newlines, quotes, bytes that are not UTF-8, and hostile keys.
std::vector<Entry> TrickyEntries() {
    using F = std::numeric_limits<float>;
    // The list is built afresh on each call, so the tests that store one copy and compare with
    // another do not depend on shared state. The text with a NUL gives its length, 6 + 1 + 5 = 12,
    // because construction from a plain literal would stop at the NUL.
    return {
        {"IntZero", 0},
        {"IntMin", std::numeric_limits<std::int32_t>::min()},
        {"IntMax", std::numeric_limits<std::int32_t>::max()},
        {"IntMinusOne", -1},
        {"FloatTenth", 0.1f},
        {"FloatNegZero", -0.0f},
        {"FloatSubnormal", F::denorm_min()},
        {"FloatMax", F::max()},
        {"FloatInf", F::infinity()},
        {"FloatMinusInf", -F::infinity()},
        {"FloatNaNPayload", std::bit_cast<float>(0x7fc01234u)},
        {"FloatNegNaN", std::bit_cast<float>(0xffc00001u)},
        {"TextEmpty", std::string{}},
        {"TextEmoji", std::string{"Fire Truck \xF0\x9F\x9A\x92 \xE2\x9C\xA8"}},
        {"TextLines", std::string{"line one\nline two\r\n\ttabbed\n"}},
        {"TextNul", std::string("before\0after", 12)},
        {"TextQuotes", std::string{"it's \"quoted\"; DROP TABLE prefs; --"}},
        {"TextNotUtf8", std::string{"\xff\xfe\xc3"}},
        {"TextLong", std::string(200'000, 'x') + "end"},
        {"", std::string{"the empty key"}},
        {"'; DELETE FROM prefs; --", 7},
        {"\xF0\x9F\x9A\x91 Ambulance[3]", 2.5f},
        {"Key\nWith\nLines", std::string{"ok"}},
    };
}

class PlayerPrefsTest : public StoreTest {};

TEST_F(PlayerPrefsTest, WithoutAFileEveryTypeIsKeptInMemory) {
    // Everything is stored before anything is read, so a key that overwrote another, such as the
    // empty one, would be noticed.
    for (const Entry& entry : TrickyEntries())
        Store(entry.key, entry.value);
    for (const Entry& entry : TrickyEntries())
        EXPECT_TRUE(HoldsExactly(entry.key, entry.value));
    EXPECT_FALSE(PlayerPrefs::IsWritingToFile());
    EXPECT_FALSE(PlayerPrefs::Save());  // nowhere to write, and not an error
    EXPECT_EQ(ErrorLines(), 0);
}

// Save() is not called, so the entries have to survive on Reopen() alone.
TEST_F(PlayerPrefsTest, EveryTypeRoundTripsThroughCloseAndReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    for (const Entry& entry : TrickyEntries())
        Store(entry.key, entry.value);
    Reopen();
    for (const Entry& entry : TrickyEntries())
        EXPECT_TRUE(HoldsExactly(entry.key, entry.value));
    EXPECT_EQ(ErrorLines(), 0);
}

// One stored value for the parameterized test below. The label also becomes part of the test's
// name.
struct Mismatch {
    const char* label;
    Value stored;
};

// GoogleTest finds this by argument-dependent lookup and prints the label where it would otherwise
// print the parameter's raw contents.
void PrintTo(const Mismatch& c, std::ostream* os) {
    *os << c.label;
}

class PlayerPrefsMismatch : public StoreTest, public ::testing::WithParamInterface<Mismatch> {};

// Reading as another type, or reading a missing key, gives the caller's fallback, before and
// after the file round trip.
TEST_P(PlayerPrefsMismatch, ReadingAsAnotherTypeGivesTheFallback) {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    Store("Key", GetParam().stored);
    // The first pass reads what was just stored, the second what came back through Reopen().
    for (int pass = 0; pass < 2; ++pass) {
        // The index follows the order of the alternatives in Value: 0 int, 1 float, 2 string.
        // Reordering them would break the conditions below.
        const std::size_t type = GetParam().stored.index();
        if (type != 0) {
            EXPECT_EQ(PlayerPrefs::GetInt("Key", -5), -5);
        }
        if (type != 1) {
            EXPECT_EQ(PlayerPrefs::GetFloat("Key", 4.5f), 4.5f);
        }
        if (type != 2) {
            EXPECT_EQ(PlayerPrefs::GetString("Key", "fallback"), "fallback");
            // Without an explicit fallback the getters give the type's zero value: "", 0 or 0.0f.
            EXPECT_EQ(PlayerPrefs::GetString("Key"), "");
        }
        EXPECT_EQ(PlayerPrefs::GetInt("Missing", 2), 2);
        EXPECT_EQ(PlayerPrefs::GetInt("Missing"), 0);
        EXPECT_EQ(PlayerPrefs::GetFloat("Missing"), 0.0f);
        EXPECT_EQ(PlayerPrefs::GetString("Missing"), "");
        // Comes after the mismatched reads, to show that they neither converted nor replaced the
        // stored value.
        EXPECT_TRUE(HoldsExactly("Key", GetParam().stored));
        Reopen();
    }
}

// The text "12" looks like a number on purpose: GetInt must still give its fallback and not parse
// it. The last argument names each case by its label, which has to be unique and free of spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Types, PlayerPrefsMismatch,
                         ::testing::Values(Mismatch{"Int", 12}, Mismatch{"Float", 1.25f},
                                           Mismatch{"Text", std::string{"12"}}),
                         [](const auto& info) { return std::string{info.param.label}; });

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheValue) {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    PlayerPrefs::SetInt("Key", 3);
    // Saving here puts the integer in the file first, so the text has to replace a stored entry
    // and not just a pending one.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetString("Key", "three");
    Reopen();
    // The old type must be gone as well: if the integer had survived beside the text, this would
    // read 3.
    EXPECT_EQ(PlayerPrefs::GetInt("Key", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("Key"), "three");
    PlayerPrefs::SetFloat("Key", 3.0f);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("Key", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("Key"), 3.0f);
}

TEST_F(PlayerPrefsTest, DeletedKeysStayDeletedAfterReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    PlayerPrefs::SetInt("Kept", 1);
    PlayerPrefs::SetInt("Deleted", 2);
    PlayerPrefs::SetString("DeletedBeforeSave", "never written");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("Deleted");
    PlayerPrefs::DeleteKey("DeletedBeforeSave");
    // Deleting a key that does not exist must neither fail nor create an entry, as the last check
    // after the reopen confirms.
    PlayerPrefs::DeleteKey("NeverThere");
    // Checked before the reopen, because a deletion has to take effect in memory at once.
    EXPECT_FALSE(PlayerPrefs::HasKey("Deleted"));
    EXPECT_EQ(PlayerPrefs::GetInt("Deleted", 9), 9);
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("Kept"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Deleted"));
    EXPECT_FALSE(PlayerPrefs::HasKey("DeletedBeforeSave"));
    EXPECT_FALSE(PlayerPrefs::HasKey("NeverThere"));
}

TEST_F(PlayerPrefsTest, DeleteAllClearsTheFileButKeepsLaterSets) {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    for (int i = 0; i < 20; ++i)
        PlayerPrefs::SetInt("Old" + std::to_string(i), i);
    // Puts the old keys in the file, so DeleteAll has stored entries to remove and not only
    // pending ones.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Old0"));
    // Set after DeleteAll and before any save, so both reach the file together. Clearing after
    // writing would lose this key.
    PlayerPrefs::SetInt("New", 1);
    Reopen();
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(PlayerPrefs::HasKey("Old" + std::to_string(i)));
    EXPECT_EQ(PlayerPrefs::GetInt("New"), 1);
}

// The profile's slot: 3 settings, 120 mission entries, 16 cars of a name and eight ratings,
// 6 counters, 16 car prices, 4 city prices and 4 welcome flags.
std::vector<Entry> ProfileShapedSlot(const std::string& prefix) {
    // The counts add up to 3 + 120 + 16 * 9 + 6 + 16 + 4 + 4 = 297, which the test below asserts
    // before using the slot.
    std::vector<Entry> slot;
    auto add = [&](std::string key, Value value) { slot.push_back({prefix + key, value}); };
    add("CarSel", 5);
    add("IsSensor", 0);
    add("IsAuto", 1);
    // 4 * 10 * 3 = 120 flags. The parity formula makes neighbours differ, so swapped indices show
    // up: [1][2][0] gives 45 % 2 = 1 and [1][2][1] gives 46 % 2 = 0.
    for (int c = 0; c < 4; ++c)
        for (int l = 0; l < 10; ++l)
            for (int m = 0; m < 3; ++m)
                add("CityLevelMissionCompleted[" + std::to_string(c) + "][" + std::to_string(l) +
                        "][" + std::to_string(m) + "]",
                    (c * 31 + l * 7 + m) % 2);
    const char* ratings[] = {"CurSpeed", "CurAccln", "CurBrake", "CurSteer",
                             "MaxSpeed", "MaxAccln", "MaxBrake", "MaxSteer"};
    for (int i = 0; i < 16; ++i) {
        const std::string index = "[" + std::to_string(i) + "]";
        add("CarName" + index, "Car \xF0\x9F\x9A\x93 " + std::to_string(i));
        for (int r = 0; r < 8; ++r)  // thirds and sevenths: floats with every mantissa bit used
            add(ratings[r] + index,
                static_cast<float>(i + 1) / 3.0f + static_cast<float>(r) / 7.0f);
    }
    // The slot's size is read before the entry is added, so each counter differs: with 267 entries
    // in place TotalCoins is 267 * 1013 = 270471, and TotalDiamonds is 268 * 1013 = 271484.
    for (const char* counter :
         {"TotalCoins", "TotalDiamonds", "TotalFuel", "IsUnlimitedFuel",
          "AdsRemainingToWatchForFuelInFourHours", "AdsRemainingToWatchForCoins"})
        add(counter, static_cast<std::int32_t>(slot.size()) * 1013);
    for (int i = 0; i < 16; ++i)
        add("CarPrice[" + std::to_string(i) + "]", i * 2500);
    for (int i = 0; i < 4; ++i)
        add("CityPrice[" + std::to_string(i) + "]", i * 100);
    for (int i = 0; i < 4; ++i)
        add("WelcomeScreenShown[" + std::to_string(i) + "]", i % 2);
    return slot;
}

TEST_F(PlayerPrefsTest, AProfileShapedSlotOf297KeysIsLossless) {
    const std::vector<Entry> guest = ProfileShapedSlot("Guest");
    // Guards the generator: were a loop changed, the test would stop here and not quietly cover a
    // different slot.
    ASSERT_EQ(guest.size(), 297u);
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    for (const Entry& entry : guest)
        Store(entry.key, entry.value);
    Reopen();
    for (const Entry& entry : guest)
        EXPECT_TRUE(HoldsExactly(entry.key, entry.value));
}

// Whether a value changed has to be decided by its bits. A NaN is unequal to itself under ==, so
// that comparison would report a change each time, while -0.0 equals 0.0 and its change would be
// missed.
TEST_F(PlayerPrefsTest, RewritingTheSameValuesLeavesNothingToSave) {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    PlayerPrefs::SetInt("Coins", 5);
    PlayerPrefs::SetFloat("NaN", std::bit_cast<float>(0x7fc00001u));
    PlayerPrefs::SetFloat("Zero", 0.0f);
    PlayerPrefs::SetString("Name", "Ada");
    // The starting point: with everything saved, any unsaved change seen later comes from the
    // repeated sets.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("Coins", 5);
    PlayerPrefs::SetFloat("NaN", std::bit_cast<float>(0x7fc00001u));
    PlayerPrefs::SetString("Name", "Ada");
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    PlayerPrefs::SetFloat("Zero", -0.0f);  // equal by ==, yet a different value to keep
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    Reopen();
    // The fallback is positive, so a set sign bit can only come from the stored -0.0.
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("Zero", 1.0f)));
}

// Values set while no file is open are merged with the file's on the next Open: the newer ones
// win, key by key, and the other keys come from the file.
TEST_F(PlayerPrefsTest, ChangesMadeBeforeOpenWinOverTheFile) {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    PlayerPrefs::SetInt("Coins", 5);
    PlayerPrefs::SetInt("Fuel", 3);
    PlayerPrefs::SetString("Name", "Ada");
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("Coins", 8);  // memory only, until the store opens
    // Text in the file but an integer in memory, so the type has to win along with the value.
    PlayerPrefs::SetInt("Name", 2);
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 8);
    // Not set again after Close(), so this one must come from the file.
    EXPECT_EQ(PlayerPrefs::GetInt("Fuel"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Name"), 2);
    // Shows that the winning values were also written to the file, and did not merely hide the old
    // ones in memory.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("Name"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("Name", "none"), "none");
}

// Looks at the file through SQLite directly, so the format is checked independently of the
// PlayerPrefs code that wrote it.
TEST_F(PlayerPrefsTest, TheFileIsAWriteAheadLogStoreWithASchemaVersion) {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    PlayerPrefs::SetInt("Coins", 5);
    // Closing comes first, so the value has been written out before another connection reads the
    // file.
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    // Read-only, so the inspection cannot create a missing file or change the one it examines.
    ASSERT_EQ(sqlite3_open_v2(folder.file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    // Gives the first column of the first row as text, which is why numbers are compared with "1"
    // and "5". A statement that fails to compile and one that returns no row both give "(error)",
    // so either fails the comparison.
    auto single = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result = "(error)";
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The column's text belongs to the statement, so it was copied into `result` before this.
        // Finalizing a null statement, as after a failed prepare, does nothing.
        sqlite3_finalize(statement);
        return result;
    };
    EXPECT_EQ(single("PRAGMA user_version"), "1");
    // Write-ahead logging is recorded in the database file itself, so a fresh connection reports
    // it without having set it.
    EXPECT_EQ(single("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(single("SELECT value FROM prefs WHERE key = 'Coins'"), "5");
    sqlite3_close(db);
}

}  // namespace
}  // namespace rd::test
