// GameShop: a new player's profile for each login mode, no login mode, the settings' stored
// form, and the catalogue.
#include "profile/GameShop.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "DeviceSensors.hpp"
#include "FreshProfile.hpp"
#include "ParamNames.hpp"
#include "platform/core/Debug.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/SaveSlot.hpp"
#include "profile/SoundSwitches.hpp"

namespace rd {
namespace {

// Checks what InitShop puts into the profile and what Save writes out, with PlayerPrefs carrying
// values between them. The LoginMode preference picks the slot, so tests that need one set it
// before the call that reads or writes it. The profile is one object for the whole process, so the
// fixtures inherit FreshProfile, whose constructor empties the store and restores the profile
// before the test body runs. Where the steering default matters, a DeviceSensors object is made
// before InitShop, because that default depends on whether the input reports an accelerometer.
class Profile : public ::testing::Test, test::FreshProfile {};

// The parameter is the login mode, so both slots are held to the same starting values.
class NewPlayer : public ::testing::TestWithParam<const char*>, test::FreshProfile {};

TEST_P(NewPlayer, StartsWithTheCatalogueAndTheDefaults) {
    // A named object, so the engine and its input last until the end of the test; a temporary
    // would be gone before InitShop.
    const test::DeviceSensors phone(true);
    PlayerPrefs::SetString("LoginMode", GetParam());
    GameShop& shop = GameShop::IS();
    shop.InitShop();
    EXPECT_EQ(shop.mTotalCoins, 1000);
    EXPECT_EQ(shop.mTotalDiamonds, 100);
    EXPECT_EQ(shop.mTotalFuel, 2);
    EXPECT_EQ(shop.IsUnlimitedFuel, 0);
    EXPECT_EQ(shop.CarSel, 0);
    EXPECT_EQ(shop.CarPrice[0], 0);
    EXPECT_EQ(shop.CityPrice, (std::vector<std::int32_t>{0, 1000, 1500, 2000}));
    EXPECT_TRUE(shop.isSenser);
    EXPECT_TRUE(shop.isAuto);
    EXPECT_EQ(shop.AdsRemainingToWatchForFuelInFourHours, 5);
    EXPECT_EQ(shop.AdsRemainingToWatchForCoins, 3);
    EXPECT_EQ(shop.WelcomeScreenShown, (std::vector<std::int32_t>{0, 0, 0, 0}));
    // Asserted, not just expected, because the loop below indexes up to 119.
    ASSERT_EQ(shop.CityLevelMissionCompleted.size(), 120);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(shop.CityLevelMissionCompleted.flat(i), 0);
    // Car 0 drives with 4 / 3 / 4.5 / 3.5; Emergency Car 01 is faster but steers worse.
    EXPECT_EQ(shop.CarName[0], "Fire Truck 01");
    // The fractions used here, such as 4.5 and 3.5, are exact in binary, so plain equality is
    // enough for floats.
    EXPECT_EQ(shop.CurSpeed[0], 4);
    EXPECT_EQ(shop.CurAccln[0], 3);
    EXPECT_EQ(shop.CurBrake[0], 4.5f);
    EXPECT_EQ(shop.CurSteer[0], 3.5f);
    EXPECT_EQ(shop.CurSpeed[8], 5.5f);
    EXPECT_EQ(shop.CurSteer[8], 3);
    EXPECT_EQ(shop.CarName[15], "Police Car 4");
    // The last car in each run of four shares the same top values.
    for (int fourth : {3, 7, 11, 15}) {
        EXPECT_EQ(shop.MaxSpeed[fourth], 10);
        EXPECT_EQ(shop.MaxSteer[fourth], 10);
        EXPECT_EQ(shop.CurAccln[fourth], 6);
    }
    EXPECT_EQ(shop.CarPrice[3], 500);
    EXPECT_EQ(shop.CarPrice[14], 4000);
    // Not stored, so a restart has music and sound on at half volume.
    EXPECT_TRUE(shop.isMusic);
    EXPECT_EQ(shop.MusicValue, 0.5f);
    EXPECT_EQ(shop.mGameLoc, 0);
}

INSTANTIATE_TEST_SUITE_P(LoginModes, NewPlayer, ::testing::Values("Facebook", "Guest"),
                         rd::test::PrintedName{});

TEST_F(Profile, WithoutALoginModeNothingIsStoredAndScalarsSurviveAnotherInit) {
    const test::DeviceSensors phone(true);
    GameShop& shop = GameShop::IS();
    shop.InitShop();
    // One scalar and one array element are changed, to show below that a second InitShop treats
    // them differently: the coins stay at 1234, while the price goes from 0 back to 2000.
    shop.mTotalCoins = 1234;
    shop.CarPrice[5] = 0;
    shop.Save();
    for (std::string_view slot : {kFacebookSlot, kGuestSlot}) {
        for (const SlotKey& key : SlotKeys(slot))
            ASSERT_FALSE(PlayerPrefs::HasKey(key.key));
    }
    shop.InitShop();
    EXPECT_EQ(shop.mTotalCoins, 1234) << "scalars are not rebuilt";
    EXPECT_EQ(shop.CarPrice[5], 2000) << "arrays are";
    EXPECT_TRUE(shop.isSenser);

    PlayerPrefs::SetString("LoginMode", "facebook");  // not exactly "Facebook": no slot
    shop.Save();
    EXPECT_FALSE(PlayerPrefs::HasKey("FbCarSel"));
}

// One value tried on both the sensor and the automatic setting. When stored is false the keys are
// left out and value is not used.
struct StoredSetting {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool stored;
    int value;
    bool expectOn;
};

void PrintTo(const StoredSetting& c, std::ostream* os) {
    *os << c.name;
}

class StoredSettings : public ::testing::TestWithParam<StoredSetting>, test::FreshProfile {};

TEST_P(StoredSettings, ReadAsOnWhenMissingOrOneOrTwoAndOffOtherwise) {
    // With a sensor present a missing key reads as on; without one, the "Missing" case would steer
    // by touch.
    const test::DeviceSensors phone(true);
    const StoredSetting& setting = GetParam();
    PlayerPrefs::SetString("LoginMode", "Facebook");
    if (setting.stored) {
        PlayerPrefs::SetInt("FbIsSensor", setting.value);
        PlayerPrefs::SetInt("FbIsAuto", setting.value);
    }
    GameShop::IS().InitShop();
    EXPECT_EQ(GameShop::IS().isSenser, setting.expectOn);
    EXPECT_EQ(GameShop::IS().isAuto, setting.expectOn);
}

// Two counts as on but seven does not, so the rule is not simply "anything but zero".
INSTANTIATE_TEST_SUITE_P(Cases, StoredSettings,
                         ::testing::Values(StoredSetting{"Missing", false, 0, true},
                                           StoredSetting{"Zero", true, 0, false},
                                           StoredSetting{"One", true, 1, true},
                                           StoredSetting{"Two", true, 2, true},
                                           StoredSetting{"Seven", true, 7, false}),
                         [](const auto& info) { return std::string{info.param.name}; });

// A desktop has no accelerometer: its first start steers by the on-screen buttons, which a mouse
// can press, and keeps the automatic accelerator; a choice once stored is kept as it is.
TEST_F(Profile, WithoutATiltSensorAFirstStartSteersByTouch) {
    const test::DeviceSensors desktop(false);
    GameShop& shop = GameShop::IS();
    shop.InitShop();
    EXPECT_FALSE(shop.isSenser) << "no login mode";
    for (const char* mode : {"Facebook", "Guest"}) {
        SCOPED_TRACE(mode);
        PlayerPrefs::SetString("LoginMode", mode);
        // Set to true first, so that false afterwards must come from InitShop and not from the
        // pass before.
        shop.isSenser = true;
        shop.InitShop();
        EXPECT_FALSE(shop.isSenser);
        EXPECT_TRUE(shop.isAuto);
    }
    // LoginMode is still "Guest" from the last pass of the loop, so this is the key InitShop
    // reads. The stored 1 wins over the missing sensor.
    PlayerPrefs::SetInt("GuestIsSensor", 1);  // chosen on a phone, or before
    shop.InitShop();
    EXPECT_TRUE(shop.isSenser);
}

// Two starts on one data folder: the switches come back from their own keys, which neither
// slot holds, whoever signed in.
TEST_F(Profile, TheSoundSwitchesAreKeptAcrossARestartOutsideTheSlots) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("switches-" + std::to_string(::getpid()));
    // A folder left by an earlier run could bring its own stored switches, so it is cleared before
    // opening.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(PlayerPrefs::Open(folder));
    PlayerPrefs::SetString("LoginMode", "Guest");
    GameShop& shop = GameShop::IS();
    shop.InitShop();
    shop.isMusic = false;
    shop.isSound = false;
    // The switches have a call of their own, and it has to come before ResetProfile, which closes
    // the store.
    StoreSoundSwitches(shop);
    shop.Save();
    test::ResetProfile();  // the process ends; the store is written and closed
    ASSERT_TRUE(PlayerPrefs::Open(folder));
    for (std::string_view slot : {kFacebookSlot, kGuestSlot}) {
        for (const SlotKey& key : SlotKeys(slot)) {
            EXPECT_EQ(key.key.find("Music"), std::string::npos) << key.key;
            EXPECT_EQ(key.key.find("Sound"), std::string::npos) << key.key;
        }
    }
    // ResetProfile assigns to the same object, so the reference taken earlier shows the restored
    // values.
    EXPECT_TRUE(shop.isMusic) << "a new process starts with the switches on";
    shop.InitShop();
    EXPECT_FALSE(shop.isMusic);
    EXPECT_FALSE(shop.isSound);
    PlayerPrefs::SetString("LoginMode", "Facebook");
    shop.InitShop();
    EXPECT_FALSE(shop.isMusic) << "the same for every login mode";
    // Closes the store before the folder goes, since closing still writes to the open file.
    test::ResetProfile();
    std::filesystem::remove_all(folder);
}

TEST_F(Profile, StoredSettingsAreWrittenAsOneAndZero) {
    PlayerPrefs::SetString("LoginMode", "Guest");
    GameShop& shop = GameShop::IS();
    shop.InitShop();
    shop.isSenser = false;
    shop.Save();
    // The fallback of -1 tells a missing key from a stored 0. The automatic setting was not
    // touched here, so its 1 is the default from InitShop.
    EXPECT_EQ(PlayerPrefs::GetInt("GuestIsSensor", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("GuestIsAuto", -1), 1);
}

TEST_F(Profile, OnlyAFacebookSaveLogsIt) {
    GameShop& shop = GameShop::IS();
    PlayerPrefs::SetString("LoginMode", "Guest");
    shop.InitShop();
    // Cleared after InitShop, so only what Save logs counts. It need not be cleared again: the
    // message is shown to be absent before the Facebook save.
    Debug::ClearCapture();
    shop.Save();
    EXPECT_FALSE(Debug::Captured("Saved Facebook PlayerPrefs"));
    PlayerPrefs::SetString("LoginMode", "Facebook");
    shop.Save();
    EXPECT_TRUE(Debug::Captured("Saved Facebook PlayerPrefs"));
}

}  // namespace
}  // namespace rd
