// SaveSlot: the 297 keys and their order, a lossless Save/Open pair, and slots kept apart.
#include "profile/SaveSlot.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "FreshProfile.hpp"
#include "ParamNames.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/CarCatalogue.hpp"

namespace rd {
namespace {

// Checks how a GameShop profile is laid out in PlayerPrefs and what comes back when it is opened
// again. SlotKeys builds the key list from a prefix, Save writes the shop under those keys, and
// InitShop or Open reads them back. The LoginMode preference picks the prefix, so each test sets
// it before it touches the slot. GameShop::IS() is one shared object, which means values left in
// memory can pass for values read unless a test changes them in between.
class SaveSlot : public ::testing::Test, test::FreshProfile {};

std::vector<std::string> KeyNames(std::string_view prefix) {
    std::vector<std::string> names;
    for (const SlotKey& key : SlotKeys(prefix))
        names.push_back(key.key);
    return names;
}

TEST_F(SaveSlot, HasTheKeysInTheirOrder) {
    const auto keys = KeyNames("Guest");
    // An assert, not an expect: the checks below index up to keys[296], which would run past the
    // end of a shorter list.
    ASSERT_EQ(keys.size(), 297u);
    EXPECT_EQ(keys[0], "GuestCarSel");
    EXPECT_EQ(keys[1], "GuestIsSensor");
    EXPECT_EQ(keys[2], "GuestIsAuto");
    EXPECT_EQ(keys[3], "GuestCityLevelMissionCompleted[0][0][0]");
    EXPECT_EQ(keys[4], "GuestCityLevelMissionCompleted[0][0][1]");
    // The last index runs fastest: three cells per row put [0][1][0] at 3 + 3 = 6, and 3 * 30 + 9
    // * 3 + 2 cells after key 3 comes [3][9][2] at 122.
    EXPECT_EQ(keys[6], "GuestCityLevelMissionCompleted[0][1][0]");
    EXPECT_EQ(keys[122], "GuestCityLevelMissionCompleted[3][9][2]");
    const char* firstCar[] = {"CarName[0]",  "CurSpeed[0]", "CurAccln[0]", "CurBrake[0]",
                              "CurSteer[0]", "MaxSpeed[0]", "MaxAccln[0]", "MaxBrake[0]",
                              "MaxSteer[0]", "CarName[1]"};
    // Ten names for nine fields: the tenth, at 123 + 9 = 132, is CarName[1], which proves the keys
    // run car by car and not field by field.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(keys[123 + i], std::string{"Guest"} + firstCar[i]);
    // 16 cars of 9 keys starting at 123 end at 123 + 144 - 1 = 266.
    EXPECT_EQ(keys[266], "GuestMaxSteer[15]");
    EXPECT_EQ(keys[267], "GuestTotalCoins");
    EXPECT_EQ(keys[272], "GuestAdsRemainingToWatchForCoins");
    EXPECT_EQ(keys[273], "GuestCarPrice[0]");
    EXPECT_EQ(keys[288], "GuestCarPrice[15]");
    EXPECT_EQ(keys[289], "GuestCityPrice[0]");
    EXPECT_EQ(keys[293], "GuestWelcomeScreenShown[0]");
    EXPECT_EQ(keys[296], "GuestWelcomeScreenShown[3]");
    EXPECT_EQ(KeyNames("Fb")[3], "FbCityLevelMissionCompleted[0][0][0]");
}

// Gives every stored field a value of its own so that any swapped or dropped key shows.
void FillWithDistinctValues(GameShop& shop) {
    shop.CarSel = 11;
    shop.isSenser = false;
    shop.isAuto = true;
    for (int i = 0; i < shop.CityLevelMissionCompleted.size(); ++i) {
        // Since 7 leaves a remainder of 1 when divided by 3, the cells whose i is a multiple of 3
        // get 1 and the rest 0.
        shop.CityLevelMissionCompleted.flat(i) = (i * 7) % 3 == 0 ? 1 : 0;
    }
    for (int car = 0; car < 16; ++car) {
        const auto c = static_cast<std::size_t>(car);
        // A four-byte UTF-8 character and a line break, so a store that mangles either one fails
        // the comparison.
        shop.CarName[c] = "Car \xF0\x9F\x9A\x92 #" + std::to_string(car) + "\nline";
        int k = 0;
        // The step of 8 per car keeps the ratings of neighbouring cars apart. The first value is
        // just 1e-7, which text with six decimals would turn into 0.
        for (const CarRating& rating : kCarRatings) {
            (shop.*rating.profile)[c] = 0.1f * static_cast<float>(car * 8 + k++) + 1e-7f;
        }
        shop.CarPrice[c] = car * 100 + 3;
    }
    shop.mTotalCoins = 98765;
    shop.mTotalDiamonds = -4;
    shop.mTotalFuel = 5;
    shop.IsUnlimitedFuel = 1;
    shop.AdsRemainingToWatchForFuelInFourHours = 0;
    shop.AdsRemainingToWatchForCoins = 2;
    shop.CityPrice = {0, 0, 1500, 7};
    shop.WelcomeScreenShown = {1, 0, 1, 1};
}

// Compares field by field so that a failure names the field that was lost.
void ExpectSameStoredFields(const GameShop& a, const GameShop& b) {
    EXPECT_EQ(a.CarSel, b.CarSel);
    EXPECT_EQ(a.isSenser, b.isSenser);
    EXPECT_EQ(a.isAuto, b.isAuto);
    EXPECT_EQ(a.CityLevelMissionCompleted, b.CityLevelMissionCompleted);
    EXPECT_EQ(a.CarName, b.CarName);
    for (const CarRating& rating : kCarRatings) {
        const auto& x = a.*rating.profile;
        const auto& y = b.*rating.profile;
        // The sizes must agree first, because memcmp reads x's byte count from both arrays.
        ASSERT_EQ(x.size(), y.size());
        // Compares bits, so even a last-digit rounding or a lost sign of zero counts as a
        // difference.
        EXPECT_EQ(std::memcmp(x.data(), y.data(), x.size() * sizeof(float)), 0) << rating.name;
    }
    EXPECT_EQ(a.mTotalCoins, b.mTotalCoins);
    EXPECT_EQ(a.mTotalDiamonds, b.mTotalDiamonds);
    EXPECT_EQ(a.mTotalFuel, b.mTotalFuel);
    EXPECT_EQ(a.IsUnlimitedFuel, b.IsUnlimitedFuel);
    EXPECT_EQ(a.AdsRemainingToWatchForFuelInFourHours, b.AdsRemainingToWatchForFuelInFourHours);
    EXPECT_EQ(a.AdsRemainingToWatchForCoins, b.AdsRemainingToWatchForCoins);
    EXPECT_EQ(a.CarPrice, b.CarPrice);
    EXPECT_EQ(a.CityPrice, b.CityPrice);
    EXPECT_EQ(a.WelcomeScreenShown, b.WelcomeScreenShown);
}

class BothSlots : public ::testing::TestWithParam<const char*>, test::FreshProfile {};

TEST_P(BothSlots, SaveThenOpenIsLosslessForEveryKey) {
    PlayerPrefs::SetString("LoginMode", GetParam());
    GameShop& shop = GameShop::IS();
    shop.InitShop();
    FillWithDistinctValues(shop);
    // A copy, not a reference: the shop is overwritten in place below.
    const GameShop saved = shop;
    shop.Save();

    shop.mTotalCoins = 0;  // scalars fall back to memory, so change them to see the read
    shop.CarSel = 0;
    shop.isAuto = false;
    shop.InitShop();  // rebuilds the arrays from the catalogue, then opens the slot
    ExpectSameStoredFields(shop, saved);
}

INSTANTIATE_TEST_SUITE_P(LoginModes, BothSlots, ::testing::Values("Facebook", "Guest"),
                         rd::test::PrintedName{});

TEST_F(SaveSlot, EachSlotLeavesTheOtherUntouched) {
    GameShop& shop = GameShop::IS();
    PlayerPrefs::SetString("LoginMode", "Guest");
    shop.InitShop();
    shop.mTotalCoins = 7;
    shop.Save();
    // Guest has been saved and Facebook has not, so a single Fb key here means Save wrote outside
    // its own slot.
    for (const SlotKey& key : SlotKeys(kFacebookSlot))
        ASSERT_FALSE(PlayerPrefs::HasKey(key.key));
    for (const SlotKey& key : SlotKeys(kGuestSlot))
        ASSERT_TRUE(PlayerPrefs::HasKey(key.key));

    // Signing in with Facebook later starts from the Fb slot, not the guest's progress.
    PlayerPrefs::SetString("LoginMode", "Facebook");
    // No FbTotalCoins is stored yet, so the scalar must keep this 1000; reading the guest's key
    // would give 7.
    shop.mTotalCoins = 1000;
    shop.InitShop();
    EXPECT_EQ(shop.mTotalCoins, 1000);
    shop.mTotalCoins = 50;
    shop.Save();
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalCoins"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalCoins"), 50);
}

TEST_F(SaveSlot, OpenUsesStoredValuesAsTheyAre) {
    PlayerPrefs::SetString("LoginMode", "Guest");
    PlayerPrefs::SetFloat("GuestCurSpeed[0]", 12.5f);  // above the car's maximum of 7
    // Beyond the last car index, 15, yet Open must neither clamp nor reject it.
    PlayerPrefs::SetInt("GuestCarSel", 42);
    PlayerPrefs::SetInt("GuestTotalCoins", -10);
    GameShop& shop = GameShop::IS();
    shop.InitShop();
    EXPECT_EQ(shop.CurSpeed[0], 12.5f);
    EXPECT_EQ(shop.CarSel, 42);
    EXPECT_EQ(shop.mTotalCoins, -10);
}

TEST_F(SaveSlot, MissingGridAndWelcomeKeysReadAsZeroEvenAfterStarsInMemory) {
    PlayerPrefs::SetString("LoginMode", "Guest");
    GameShop& shop = GameShop::IS();
    shop.InitShop();
    shop.CityLevelMissionCompleted(0, 0, 0) = 1;
    shop.WelcomeScreenShown[0] = 1;
    // Open alone, since InitShop would also rebuild the arrays and hide whether the missing keys
    // did the reset. Unlike the scalars, these two do not fall back to memory.
    shop.Open();
    EXPECT_EQ(shop.CityLevelMissionCompleted(0, 0, 0), 0);
    EXPECT_EQ(shop.WelcomeScreenShown[0], 0);
}

}  // namespace
}  // namespace rd
