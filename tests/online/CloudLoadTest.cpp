// The cloud load after a sign-in: the player's node copied into the Facebook slot, then the
// menu or the nickname panel; no node, a read error, missing and malformed children.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "SignInFixture.hpp"
#include "online/NickName.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"
#include "profile/SaveSlot.hpp"
#include "profile/StoredKeys.hpp"

namespace rd::test {
namespace {

// A node as a save of this profile writes it.
nlohmann::json NodeOf(GameShop& shop) {
    // Each child is written under its cloud key with the type the profile holds, so numbers stay
    // JSON numbers and names stay strings. A test can then spoil single children of an otherwise
    // complete node.
    nlohmann::json node = nlohmann::json::object();
    for (const SlotKey& child : CloudChildren()) {
        std::visit([&](const auto& value) { node[child.key] = value; }, *ProfileValue(shop, child));
    }
    return node;
}

// The constructor builds a complete node from a freshly initialised shop with a few distinctive
// values, among them an integer, a float and a text. Tests change cloud first and then call
// SignInAndLoad, which stores a dump of it; later changes to cloud would not reach the database.
class CloudLoad : public SignInFixture {
  protected:
    CloudLoad() {
        GameShop& shop = GameShop::IS();
        shop.InitShop();
        shop.mTotalCoins = 4321;
        shop.CurSpeed[3] = 6.5f;
        shop.CityLevelMissionCompleted(2, 7, 1) = 1;
        shop.CarName[15] = "Police Car 4";
        shop.isSenser = false;
        cloud = NodeOf(shop);
    }
    // Signs in with the social button and lets the load run.
    void SignInAndLoad() {
        // The node must be in place before the tap, since the sign-in leads straight to the read.
        // The six frames give the sign-in, the read and the copy time to finish.
        database->Store({"Users", "uid-123"}, cloud.dump());
        Open();
        Tap(signin::kSocialButton);
        Frame(6);
    }
    nlohmann::json cloud;
};

TEST_F(CloudLoad, WithDataAndANicknameTheSlotTakesTheCloudValuesAndTheMenuOpens) {
    // A nickname already stored is what sends the player to the menu and not to the nickname
    // panel.
    PlayerPrefs::SetString(stored::kPlayerNickName.name, "Kim");
    SignInAndLoad();
    EXPECT_EQ(database->reads.back(), (std::vector<std::string>{"Users", "uid-123"}));
    EXPECT_EQ(PlayerPrefs::GetString("LoginMode"), "Facebook");
    EXPECT_EQ(SceneName(), "GameUi");
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalCoins"), 4321);
    EXPECT_EQ(PlayerPrefs::GetFloat("FbCurSpeed[3]"), 6.5f);
    // The default of -1 tells a stored value from an absent key. This matters most for FbIsSensor
    // below, where the expected value is 0.
    EXPECT_EQ(PlayerPrefs::GetInt("FbCityLevelMissionCompleted[2][7][1]", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FbIsSensor", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("FbCarName[15]"), "Police Car 4");
    EXPECT_EQ(LinesWith("Firebase User Id: <hidden>"), 1);
    // No warning at all means that every child of a node written from the profile reads back
    // cleanly.
    EXPECT_EQ(LinesAt(LogLevel::Warning), 0);
}

// The login mode and the slot are already written while the panel is up, so the copy does not wait
// for a nickname.
TEST_F(CloudLoad, WithDataButNoNicknameTheNicknamePanelIsShown) {
    SignInAndLoad();
    EXPECT_EQ(PlayerPrefs::GetString("LoginMode"), "Facebook");
    EXPECT_EQ(SceneName(), kSignInScene);
    EXPECT_TRUE(Shown(signin::kNickNamePanel));
    EXPECT_FALSE(Shown(signin::kLoginPanel));
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalCoins"), 4321);
}

TEST_F(CloudLoad, ANewPlayerWithoutANodeGoesStraightToTheMenuWithTheSlotUntouched) {
    PlayerPrefs::SetInt("FbTotalCoins", 77);
    // SignInAndLoad is not used here because it would store a node. No nickname is stored either,
    // yet the menu opens: the panel is asked for only after a load with data.
    Open();
    Tap(signin::kSocialButton);
    Frame(6);
    EXPECT_TRUE(Debug::Captured("No Data exist yet..."));
    EXPECT_EQ(PlayerPrefs::GetString("LoginMode"), "Facebook");
    EXPECT_EQ(SceneName(), "GameUi") << "no nickname asked";
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalCoins"), 77);
}

// The node exists, but the read fails. Neither the login mode nor a slot value may be written, so
// the player is still signed out and can try again from the login panel.
TEST_F(CloudLoad, AReadErrorKeepsThePlayerOnTheSignInScreen) {
    database->failReads = "Permission denied";
    SignInAndLoad();
    EXPECT_TRUE(Debug::Captured("Failed to register task..."));
    EXPECT_EQ(LinesWith("Failed to register task with Permission denied"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("LoginMode"));
    EXPECT_FALSE(PlayerPrefs::HasKey("FbTotalCoins"));
    EXPECT_EQ(SceneName(), kSignInScene);
    EXPECT_TRUE(Shown(signin::kLoginPanel));
}

TEST_F(CloudLoad, SevenForCurSpeedBecomesTheFloatSevenAndTheGuestSlotIsUntouched) {
    cloud["CurSpeed(0)"] = 7;
    PlayerPrefs::SetInt("GuestTotalCoins", 55);
    PlayerPrefs::SetFloat("GuestCurSpeed[0]", 1.5f);
    SignInAndLoad();
    EXPECT_EQ(PlayerPrefs::GetFloat("FbCurSpeed[0]", -1), 7.0f);
    // An integer read of the key falls back to its default, which shows that the JSON integer 7
    // was converted to the float type of CurSpeed before it was stored.
    EXPECT_EQ(PlayerPrefs::GetInt("FbCurSpeed[0]", -1), -1) << "stored as a float";
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalCoins"), 55);
    EXPECT_EQ(PlayerPrefs::GetFloat("GuestCurSpeed[0]"), 1.5f);
    // Goes over the whole store: a key starting with Guest is accepted only if it is one of the
    // two set above. A stray GuestTotalFuel, for example, would fail here.
    for (const auto& [key, value] : PlayerPrefs::Entries()) {
        EXPECT_FALSE(key.rfind("Guest", 0) == 0 && key != "GuestTotalCoins" &&
                     key != "GuestCurSpeed[0]")
            << "the load wrote " << key;
    }
}

// Covers an absent child, a text where a float belongs and a fraction where an integer belongs.
// 12.5 is not cut to 12: the key keeps its 500.
TEST_F(CloudLoad, AMissingOrMalformedChildKeepsItsKeyAndIsNamed) {
    PlayerPrefs::SetInt("FbTotalCoins", 11);
    PlayerPrefs::SetFloat("FbCurBrake[5]", 2.5f);
    PlayerPrefs::SetInt("FbCarPrice[3]", 500);
    cloud.erase("TotalCoins");
    cloud["CurBrake(5)"] = "fast";
    cloud["CarPrice(3)"] = 12.5;
    cloud["CarSel"] = "9";  // a number written as a text still reads as one
    SignInAndLoad();
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalCoins"), 11);
    EXPECT_EQ(PlayerPrefs::GetFloat("FbCurBrake[5]"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("FbCarPrice[3]"), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("FbCarSel"), 9);
    EXPECT_EQ(LinesWith("the child TotalCoins is missing; FbTotalCoins keeps its value"), 1);
    EXPECT_EQ(LinesWith("the child CurBrake(5) does not read as a float"), 1);
    EXPECT_EQ(LinesWith("the child CarPrice(3) does not read as an integer"), 1);
    // One warning for each of the three bad children, so the "9" accepted for CarSel adds none.
    EXPECT_EQ(LinesAt(LogLevel::Warning), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalDiamonds", -1), 100) << "the good children are copied";
}

// When taken is false the slot must keep its local value and one warning must name the child.
struct RangeCase {
    const char* child;
    nlohmann::json value;
    bool taken;
};

// The Fb key a cloud child is copied to.
const SlotKey& FacebookKeyOf(const std::string& child) {
    const auto& children = CloudChildren();
    const auto at = std::find_if(children.begin(), children.end(),
                                 [&](const SlotKey& key) { return key.key == child; });
    return SlotKeys(kFacebookSlot)[static_cast<std::size_t>(at - children.begin())];
}

// What the game keeps in range itself is not taken out of range from the cloud either: each
// such child leaves its key as it was, with the one warning a malformed child gets.
TEST_F(CloudLoad, AChildOutOfItsRangeKeepsItsKeyAndIsNamed) {
    // The values sit on or near the limits: for floats from 0 to 10, both 0 and 10 are taken while
    // -0.5 and 10.5 are refused. Text length counts characters and not bytes. Each child appears
    // once, because a second entry would overwrite the first in the node.
    const RangeCase cases[] = {
        {"CarSel", 16, false},  // one past the last car
        {"IsSensor", 2, false},
        {"IsAuto", 0, true},
        {"CityLevelMissionCompleted(0)(0)(0)", 99, false},
        {"CityLevelMissionCompleted(3)(9)(2)", 1, true},
        {"CarName(0)", std::string(2 << 20, 'x'), false},
        {"CarName(1)", "Emergency Car 017", false},  // 17 characters
        {"CarName(2)", "", false},
        {"CarName(3)", "Emergency Car 01", true},
        {"CarName(4)", "\u00d6d\u00f6n \u00d6d\u00f6n \u00d6d\u00f6n \u00d6",
         true},  // 16, in 23 bytes
        {"CurSpeed(0)", 10.5, false},
        {"CurSpeed(1)", 10, true},
        {"MaxSteer(2)", -0.5, false},
        {"CurBrake(3)", 0, true},
        {"TotalCoins", 2147483647, true},
        {"TotalDiamonds", -1, false},
        {"TotalFuel", 6, false},
        {"IsUnlimitedFuel", 7, false},
        {"AdsRemainingToWatchForFuelInFourHours", 6, false},
        {"AdsRemainingToWatchForCoins", 3, true},
        {"CarPrice(3)", -2147483648LL, false},
        {"CityPrice(1)", 0, true},
        {"WelcomeScreenShown(0)", -1, false},
    };
    int refused = 0;
    for (const RangeCase& c : cases) {
        cloud[c.child] = c.value;
        const SlotKey& key = FacebookKeyOf(c.child);
        // Seeds the slot with a local value of the key's own type. No refused value equals its
        // seed, so a wrongly copied one shows up below.
        switch (TypeOf(key)) {
            case SlotType::Integer:
                PlayerPrefs::SetInt(key.key, 1);
                break;
            case SlotType::Float:
                PlayerPrefs::SetFloat(key.key, 1.5f);
                break;
            case SlotType::Text:
                PlayerPrefs::SetString(key.key, "Local");
                break;
        }
        // Adds 1 for each refused case, 14 of the 23 here, to be compared with the total number of
        // warnings.
        refused += !c.taken;
    }
    SignInAndLoad();
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.child);
        const SlotKey& key = FacebookKeyOf(c.child);
        switch (TypeOf(key)) {
            case SlotType::Integer:
                EXPECT_EQ(PlayerPrefs::GetInt(key.key), c.taken ? c.value.get<int>() : 1);
                break;
            case SlotType::Float:
                EXPECT_EQ(PlayerPrefs::GetFloat(key.key), c.taken ? c.value.get<float>() : 1.5f);
                break;
            case SlotType::Text:
                EXPECT_EQ(PlayerPrefs::GetString(key.key),
                          c.taken ? c.value.get<std::string>() : "Local");
                break;
        }
        // The text stops before the expected type, so it matches a refusal of any kind. A child
        // that was taken must not be mentioned at all.
        EXPECT_EQ(LinesWith("the child " + std::string{c.child} + " does not read as "),
                  c.taken ? 0 : 1);
    }
    // The loop checks only that a warning exists. These lines check that it states the range: both
    // ends, a lower end alone, or a length for texts.
    EXPECT_EQ(LinesWith("the child CarSel does not read as an integer from 0 to 15; FbCarSel "
                        "keeps its value"),
              1);
    EXPECT_EQ(LinesWith("the child TotalFuel does not read as an integer from 0 to 5"), 1);
    EXPECT_EQ(LinesWith("the child TotalDiamonds does not read as an integer of at least 0"), 1);
    EXPECT_EQ(LinesWith("the child MaxSteer(2) does not read as a float from 0 to 10"), 1);
    EXPECT_EQ(LinesWith("the child CarName(1) does not read as a text of 1 to 16 characters"), 1);
    // Equality with the refused count also proves that the children left as the fixture wrote them
    // raise no warning.
    EXPECT_EQ(LinesAt(LogLevel::Warning), refused);
    EXPECT_EQ(SceneName(), kSignInScene) << "the nickname panel, as with any load";
}

TEST_F(CloudLoad, ANodeWithoutChildrenOverwritesNothing) {
    PlayerPrefs::SetString(stored::kPlayerNickName.name, "Kim");
    PlayerPrefs::SetInt("FbTotalCoins", 11);
    // Dumped as a JSON string, which is valid data but has no children. It gives one warning for
    // the whole node instead of one for each child, and the login still goes on to the menu.
    cloud = "garbage";
    SignInAndLoad();
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalCoins"), 11);
    EXPECT_FALSE(PlayerPrefs::HasKey("FbCarSel"));
    EXPECT_EQ(LinesAt(LogLevel::Warning), 1);
    EXPECT_EQ(SceneName(), "GameUi");
}

// An empty optional leaves the key unwritten, while an empty string is stored as such. Both must
// end in the same warning.
struct BadId {
    const char* name;
    std::optional<std::string> stored;
    const char* warning;
};

// The load itself, asked for with no sign-in behind it: nothing is read from a shared node.
TEST_F(CloudLoad, WithoutAUsableUserIdNothingIsRead) {
    // The id becomes one level of the path under Users. A slash would add a level, a dot is not
    // allowed in a key, and 769 characters is one more than the 768 bytes Firebase accepts.
    const BadId cases[] = {
        {"none stored", std::nullopt, "Cloud load skipped: no cloud user id is stored"},
        {"empty", std::string{}, "Cloud load skipped: no cloud user id is stored"},
        {"two levels", std::string{"a/b"}, "not a valid database key"},
        {"a dot", std::string{"."}, "not a valid database key"},
        {"too long", std::string(769, 'x'), "not a valid database key"},
    };
    for (const BadId& bad : cases) {
        SCOPED_TRACE(bad.name);
        // Each case starts with an empty log and an empty store, so that the warning count and the
        // missing LoginMode speak for this case alone. The id has to be stored after DeleteAll,
        // which would remove it.
        Debug::ClearCapture();
        PlayerPrefs::DeleteAll();
        if (bad.stored) PlayerPrefs::SetString("FirebaseUserId", *bad.stored);
        Open();
        // Raising the flag by hand starts the load without a sign-in, which would otherwise store
        // a usable id first.
        FirebaseDatabaseLoadData::loadDataFromFirebaseDatabase = true;
        Frame(3);
        // The list of reads is not cleared between cases, so it must stay empty through all of
        // them.
        EXPECT_TRUE(database->reads.empty());
        EXPECT_EQ(LinesWith(bad.warning), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("LoginMode"));
    }
}

}  // namespace
}  // namespace rd::test
