// The cloud save in the menu scene: one raise of the flag, one save a second later of 297
// typed children in the layout's order; refusals, overlapping saves, and no save without a
// usable user id.
#include "online/FirebaseDatabaseSaveData.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "FreshGame.hpp"
#include "menus/GameUi.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/common/OnlineServices.hpp"
#include "platform/services/fakes/FakeServices.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"

namespace rd::test {
namespace {

using Path = std::vector<std::string>;

// Drives the menu's cloud save from start to finish against a recording database, without a
// network. The constructor fills the profile with known values and a user id, OpenMenu loads a
// scene holding only the saver, and a test then raises the static flag and runs frames at a fixed
// 60 a second. What the saver sent is read back from the fake's list of writes, and what it logged
// from the captured lines. The flag, the shop, the preferences and the log capture are reached
// through static calls, so they are set before the scene is loaded.
class CloudSave : public ::testing::Test, FreshGame {
  protected:
    CloudSave() {
        InstallPlatform(*engine);
        auto fake = std::make_unique<FakeCloudDatabase>();
        // The plain pointer has to be taken before the move below, which hands the fake over to
        // the engine's services and leaves the local pointer empty.
        database = fake.get();
        InstallServices(*engine, OnlineServices{nullptr, nullptr, std::move(fake)});
        GameShop& shop = GameShop::IS();
        shop.InitShop();
        shop.isSenser = false;
        shop.isAuto = true;
        shop.CurSpeed[2] = 7.5f;
        shop.mTotalCoins = 1234;
        PlayerPrefs::SetString("FirebaseUserId", "uid-123");
        // The flag is static, so a raise left by an earlier test would otherwise start a save here
        // that nobody asked for.
        GameUi::saveDataToFirebaseDatabase = false;
        // Cleared last, so that lines logged during the setup above don't count in Warnings.
        Debug::ClearCapture();
    }
    // The menu scene's saver, started as the menu starts it.
    void OpenMenu() {
        SceneManager::Register("GameUi", [] {
            GameObject::Create("CloudSave")->AddComponent<FirebaseDatabaseSaveData>();
        });
        SceneManager::LoadScene("GameUi");
        Frame();
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(1.0 / 60.0);
    }
    // Adding a half before the cast rounds to the nearest frame: 0.9 s gives 54 frames and 1.1 s
    // gives 66, even if the float product falls just short of the whole number.
    void Seconds(float seconds) { Frame(static_cast<int>(seconds * 60 + 0.5f)); }
    // Finds the first write whose last path part matches, so after two saves it gives the one from
    // the first. The pointer leads into the database's own list; read it before running more
    // frames.
    const FakeCloudDatabase::Write* WriteOf(const std::string& child) const {
        for (const auto& write : database->writes) {
            if (write.path.back() == child) return &write;
        }
        return nullptr;
    }
    static int Warnings() {
        int count = 0;
        for (const auto& line : Debug::CapturedLines())
            count += line.level == LogLevel::Warning;
        return count;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>(3);
    FakeCloudDatabase* database = nullptr;
};

TEST_F(CloudSave, OneRaiseWritesThe297ChildrenASecondLaterInTheLayoutsOrder) {
    OpenMenu();
    EXPECT_TRUE(Debug::Captured("Setting up Firebase Database"));
    GameUi::saveDataToFirebaseDatabase = true;
    Frame();
    EXPECT_FALSE(GameUi::saveDataToFirebaseDatabase) << "a one-shot request";
    // With the frame above this makes 55 frames, still short of the 60 in a second; the 12 that
    // follow bring it to 67.
    Seconds(0.9f);
    EXPECT_TRUE(database->writes.empty()) << "the save waits a second";
    Seconds(0.2f);
    // Fatal on a mismatch, because the fixed indexes below would read past the end of a shorter
    // list.
    ASSERT_EQ(database->writes.size(), 297u);
    EXPECT_EQ(database->writes.front().path, (Path{"Users", "uid-123", "CarSel"}));
    EXPECT_EQ(database->writes.back().path, (Path{"Users", "uid-123", "WelcomeScreenShown(3)"}));
    EXPECT_EQ(database->writes[3].path.back(), "CityLevelMissionCompleted(0)(0)(0)");
    EXPECT_EQ(database->writes[123].path.back(), "CarName(0)");
    // The speed of car 0 follows straight after its name, so the layout doesn't list all the names
    // first.
    EXPECT_EQ(database->writes[124].path.back(), "CurSpeed(0)");
    EXPECT_EQ(database->writes[131].path.back(), "MaxSteer(0)");
    EXPECT_TRUE(Debug::Captured("Coroutine to upload CarSel value is called... 0"));
    // More than another second of frames, so that a warning arriving late is still counted.
    Frame(70);
    EXPECT_EQ(database->StoredJson({"Users", "uid-123", "TotalCoins"}), "1234");
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(CloudSave, EachChildIsWrittenAsTheTypeTheLayoutGivesIt) {
    OpenMenu();
    GameUi::saveDataToFirebaseDatabase = true;
    Seconds(1.1f);
    ASSERT_NE(WriteOf("IsSensor"), nullptr);
    // The comparison covers the type held as well as the value: an integer 0 doesn't equal a float
    // 0, and the profile's bool has to arrive as an integer.
    EXPECT_EQ(WriteOf("IsSensor")->value, CloudValue{std::int32_t{0}});
    EXPECT_EQ(WriteOf("IsAuto")->value, CloudValue{std::int32_t{1}});
    EXPECT_EQ(WriteOf("CurSpeed(2)")->value, CloudValue{7.5f});
    EXPECT_EQ(WriteOf("CarName(0)")->value, CloudValue{std::string{"Fire Truck 01"}});
    EXPECT_EQ(WriteOf("TotalCoins")->value, CloudValue{std::int32_t{1234}});
    EXPECT_EQ(WriteOf("CityPrice(3)")->value, CloudValue{std::int32_t{2000}});
    int floats = 0, texts = 0;
    for (const auto& write : database->writes) {
        floats += std::holds_alternative<float>(write.value);
        texts += std::holds_alternative<std::string>(write.value);
    }
    // With the 16 texts this leaves 153 of the 297 children that are neither float nor text.
    EXPECT_EQ(floats, 128);
    EXPECT_EQ(texts, 16);
}

TEST_F(CloudSave, ARefusedChildLogsOneWarningEachAndTheRestAreWritten) {
    // The test sees the whole path, and matches on its last part. A refused child still appears in
    // the list of writes, hence the full 297 below, but its stored value stays null.
    database->refuse = [](const Path& path) {
        return path.back() == "CarSel" || path.back() == "MaxBrake(7)";
    };
    OpenMenu();
    GameUi::saveDataToFirebaseDatabase = true;
    Seconds(1.2f);
    EXPECT_EQ(database->writes.size(), 297u);
    EXPECT_EQ(Warnings(), 2);
    int refusals = 0;
    for (const auto& line : Debug::CapturedLines())
        refusals += line.text == "Failed to register task with Permission denied";
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(database->StoredJson({"Users", "uid-123", "CarSel"}), "null");
    EXPECT_EQ(database->StoredJson({"Users", "uid-123", "TotalFuel"}), "2");
}

TEST_F(CloudSave, ASecondRaiseWithinTheSaveStartsASecondSave) {
    OpenMenu();
    GameUi::saveDataToFirebaseDatabase = true;
    Seconds(0.5f);
    GameUi::saveDataToFirebaseDatabase = true;
    // The first save is due about frame 60 and the second, raised after 30 frames, about frame 90.
    // This stops at frame 72, between the two.
    Seconds(0.7f);
    EXPECT_EQ(database->writes.size(), 297u);
    GameShop::IS().mTotalCoins = 999;  // the second save writes the values of its own moment
    Seconds(0.5f);
    ASSERT_EQ(database->writes.size(), 594u);
    // Index 297 is the first write of the second save, which begins again at the top of the
    // layout.
    EXPECT_EQ(database->writes[297].path.back(), "CarSel");
    Frame(3);
    EXPECT_EQ(database->StoredJson({"Users", "uid-123", "TotalCoins"}), "999");
}

// An absent value means the key is deleted, as opposed to stored with an empty text; both cases
// expect the same warning.
struct BadId {
    const char* name;
    std::optional<std::string> stored;
    const char* warning;
};

TEST_F(CloudSave, WithoutAUsableUserIdNothingIsWrittenAnywhere) {
    const BadId cases[] = {
        {"none stored", std::nullopt, "Cloud save skipped: no cloud user id is stored"},
        {"empty", std::string{}, "Cloud save skipped: no cloud user id is stored"},
        {"two levels", std::string{"uid/other"}, "not a valid database key"},
        {"a rule character", std::string{"uid[1]"}, "not a valid database key"},
        {"a control character", std::string{"uid\x01"}, "not a valid database key"},
    };
    for (const BadId& bad : cases) {
        SCOPED_TRACE(bad.name);
        Debug::ClearCapture();
        // Deleting first keeps the previous case's id from standing in for the case that stores
        // none.
        PlayerPrefs::DeleteKey("FirebaseUserId");
        if (bad.stored) PlayerPrefs::SetString("FirebaseUserId", *bad.stored);
        OpenMenu();
        GameUi::saveDataToFirebaseDatabase = true;
        // Long enough for two one-second waits, so a warning repeated by a second attempt would
        // break the count of one.
        Seconds(2.2f);
        EXPECT_TRUE(database->writes.empty());
        EXPECT_EQ(Warnings(), 1);
        EXPECT_TRUE(Debug::Captured(bad.warning));
    }
}

}  // namespace
}  // namespace rd::test
