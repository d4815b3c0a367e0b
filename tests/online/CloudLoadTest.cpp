// The cloud load after a sign-in: the player's node copied into the Facebook slot, then the
// menu or the nickname panel; no node, a read error, missing and malformed children.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SignInFixture.hpp"
#include "online/NickName.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"
#include "profile/SaveSlot.hpp"

namespace rd::test {
namespace {

// A node as a save of this profile writes it.
nlohmann::json NodeOf(GameShop& shop) {
    // Each child's value is held in a variant, and the visitor stores whichever type it holds.
    // Floats, integers and texts therefore keep their own JSON type, which the load checks when it
    // reads them back.
    nlohmann::json node = nlohmann::json::object();
    for (const SlotKey& child : CloudChildren()) {
        std::visit([&](const auto& value) { node[child.key] = value; }, *ProfileValue(shop, child));
    }
    return node;
}

class CloudLoad : public SignInFixture {
  protected:
    // InitShop comes first so that the values set after it stand. They cover an integer, a float
    // array, a three-index array, a text and a flag, and the node is a copy: later changes to the
    // shop don't reach it.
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
        // The node is written out at this moment, so a test has to edit the cloud member before it
        // calls this method.
        database->Store({"Users", "uid-123"}, cloud.dump());
        Open();
        Tap(signin::kSocialButton);
        Frame(6);
    }
    nlohmann::json cloud;
};

TEST_F(CloudLoad, WithDataAndANicknameTheSlotTakesTheCloudValuesAndTheMenuOpens) {
    PlayerPrefs::SetString(kNickNameKey, "Kim");
    SignInAndLoad();
    // The last read must be of the player's own node, Users/uid-123, and not of the whole Users
    // branch.
    EXPECT_EQ(database->reads.back(), (std::vector<std::string>{"Users", "uid-123"}));
    EXPECT_EQ(PlayerPrefs::GetString("LoginMode"), "Facebook");
    EXPECT_EQ(SceneName(), "GameUi");
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalCoins"), 4321);
    // The same value has two spellings: the child CurSpeed(3) in the cloud becomes the key
    // FbCurSpeed[3] in the slot.
    EXPECT_EQ(PlayerPrefs::GetFloat("FbCurSpeed[3]"), 6.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("FbCityLevelMissionCompleted[2][7][1]", -1), 1);
    // The default of -1 tells a stored 0 from a key that was never written, which matters for a
    // flag that is false.
    EXPECT_EQ(PlayerPrefs::GetInt("FbIsSensor", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("FbCarName[15]"), "Police Car 4");
    EXPECT_EQ(LinesWith("Firebase User Id: <hidden>"), 1);
    EXPECT_EQ(LinesAt(LogLevel::Warning), 0);
}

// The slot and LoginMode are already filled when the panel appears, so the nickname is asked for
// after the copy and does not hold it back.
TEST_F(CloudLoad, WithDataButNoNicknameTheNicknamePanelIsShown) {
    SignInAndLoad();
    EXPECT_EQ(PlayerPrefs::GetString("LoginMode"), "Facebook");
    EXPECT_EQ(SceneName(), kSignInScene);
    EXPECT_TRUE(Shown(signin::kNickNamePanel));
    EXPECT_FALSE(Shown(signin::kLoginPanel));
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalCoins"), 4321);
}

// The steps are spelled out here because SignInAndLoad would store a node first. The 77 coins are
// planted to show that an absent node clears nothing.
TEST_F(CloudLoad, ANewPlayerWithoutANodeGoesStraightToTheMenuWithTheSlotUntouched) {
    PlayerPrefs::SetInt("FbTotalCoins", 77);
    Open();
    Tap(signin::kSocialButton);
    Frame(6);
    EXPECT_TRUE(Debug::Captured("No Data exist yet..."));
    EXPECT_EQ(PlayerPrefs::GetString("LoginMode"), "Facebook");
    EXPECT_EQ(SceneName(), "GameUi") << "no nickname asked";
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalCoins"), 77);
}

TEST_F(CloudLoad, AReadErrorKeepsThePlayerOnTheSignInScreen) {
    // The node is still stored by SignInAndLoad, so it is the failing read alone that keeps the
    // data out.
    database->failReads = "Permission denied";
    SignInAndLoad();
    EXPECT_TRUE(Debug::Captured("Failed to register task..."));
    EXPECT_EQ(LinesWith("Failed to register task with Permission denied"), 1);
    // LoginMode stays unset after a failed read, unlike the case of an absent node, where the
    // player is let through to the menu.
    EXPECT_FALSE(PlayerPrefs::HasKey("LoginMode"));
    EXPECT_FALSE(PlayerPrefs::HasKey("FbTotalCoins"));
    EXPECT_EQ(SceneName(), kSignInScene);
    EXPECT_TRUE(Shown(signin::kLoginPanel));
}

TEST_F(CloudLoad, SevenForCurSpeedBecomesTheFloatSevenAndTheGuestSlotIsUntouched) {
    // The JSON number is an integer, but the type expected for the child decides how it is stored.
    // Reading the key back as an integer therefore gives the default, -1.
    cloud["CurSpeed(0)"] = 7;
    PlayerPrefs::SetInt("GuestTotalCoins", 55);
    PlayerPrefs::SetFloat("GuestCurSpeed[0]", 1.5f);
    SignInAndLoad();
    EXPECT_EQ(PlayerPrefs::GetFloat("FbCurSpeed[0]", -1), 7.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("FbCurSpeed[0]", -1), -1) << "stored as a float";
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalCoins"), 55);
    EXPECT_EQ(PlayerPrefs::GetFloat("GuestCurSpeed[0]"), 1.5f);
    // Looks through the whole store for keys that start with Guest. Only the two planted above may
    // be there, so a load that wrote to the wrong slot fails with the name of the key.
    for (const auto& [key, value] : PlayerPrefs::Entries()) {
        EXPECT_FALSE(key.rfind("Guest", 0) == 0 && key != "GuestTotalCoins" &&
                     key != "GuestCurSpeed[0]")
            << "the load wrote " << key;
    }
}

TEST_F(CloudLoad, AMissingOrMalformedChildKeepsItsKeyAndIsNamed) {
    // Each damaged child has a value planted under its key beforehand, so a kept value can be told
    // from one replaced by zero.
    PlayerPrefs::SetInt("FbTotalCoins", 11);
    PlayerPrefs::SetFloat("FbCurBrake[5]", 2.5f);
    PlayerPrefs::SetInt("FbCarPrice[3]", 500);
    cloud.erase("TotalCoins");
    cloud["CurBrake(5)"] = "fast";
    // A fraction is refused for an integer child and not cut down to 12, so the planted price of
    // 500 stays.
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
    // Three warnings for three bad children: the text "9" for CarSel is accepted without one.
    EXPECT_EQ(LinesAt(LogLevel::Warning), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalDiamonds", -1), 100) << "the good children are copied";
}

TEST_F(CloudLoad, ANodeWithoutChildrenOverwritesNothing) {
    PlayerPrefs::SetString(kNickNameKey, "Kim");
    PlayerPrefs::SetInt("FbTotalCoins", 11);
    // This makes the node a JSON text instead of an object: it exists, yet has no children to
    // read.
    cloud = "garbage";
    SignInAndLoad();
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalCoins"), 11);
    EXPECT_FALSE(PlayerPrefs::HasKey("FbCarSel"));
    // One warning covers the whole node, not one for each child, and the player still goes on to
    // the menu.
    EXPECT_EQ(LinesAt(LogLevel::Warning), 1);
    EXPECT_EQ(SceneName(), "GameUi");
}

// An empty optional leaves the key out of the store altogether, while an empty string stores the
// key with no text. Both must end in the same warning.
struct BadId {
    const char* name;
    std::optional<std::string> stored;
    const char* warning;
};

// The load itself, asked for with no sign-in behind it: nothing is read from a shared node.
TEST_F(CloudLoad, WithoutAUsableUserIdNothingIsRead) {
    // The slash would split the id into two path levels and so point at another node. The 769
    // characters are refused for their length alone, since each of them is an ordinary letter.
    const BadId cases[] = {
        {"none stored", std::nullopt, "Cloud load skipped: no cloud user id is stored"},
        {"empty", std::string{}, "Cloud load skipped: no cloud user id is stored"},
        {"two levels", std::string{"a/b"}, "not a valid database key"},
        {"a dot", std::string{"."}, "not a valid database key"},
        {"too long", std::string(769, 'x'), "not a valid database key"},
    };
    for (const BadId& bad : cases) {
        SCOPED_TRACE(bad.name);
        Debug::ClearCapture();
        // Clearing the store for every case keeps an id or a LoginMode from the case before out of
        // the checks below.
        PlayerPrefs::DeleteAll();
        if (bad.stored) PlayerPrefs::SetString("FirebaseUserId", *bad.stored);
        Open();
        // Raising the flag by hand starts the load without a sign-in, so the user id can only come
        // from the store.
        FirebaseDatabaseLoadData::loadDataFromFirebaseDatabase = true;
        Frame(3);
        // The list of reads grows over all the cases, so it must still be empty after the last
        // one.
        EXPECT_TRUE(database->reads.empty());
        EXPECT_EQ(LinesWith(bad.warning), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("LoginMode"));
    }
}

}  // namespace
}  // namespace rd::test
