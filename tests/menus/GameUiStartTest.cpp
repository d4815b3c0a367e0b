// The menu's first start in a new process: the profile is read from the store before the timers
// run, so what fell due while the game was closed lands on the player's own profile and is saved.
#include <gtest/gtest.h>

#include "FreshProfile.hpp"
#include "MenuFixture.hpp"
#include "StoreTestSupport.hpp"
#include "menus/AddFuel.hpp"
#include "menus/UpgradeCars.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/clock/TickStamp.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {
namespace {

constexpr std::uint64_t kNow = 638'500'000'000'000'000;

std::string SecondsAgo(std::uint64_t seconds) {
    return TickStampText(kNow - seconds * Clock::kTicksPerSecond);
}

class FirstStart : public MenuFixture {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        Clock::Freeze(kNow);
    }
    void TearDown() override { PlayerPrefs::Close(); }

    test::TempFolder folder{"first-start"};
};

TEST_F(FirstStart, ADueUpgradeAndADueRefillLandOnTheStoredProfileAndAreSaved) {
    // The last session: the player's own profile, far from the creation values, and two timers.
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    PrepareGuestProfile();
    GameShop& shop = GameShop::IS();
    shop.CarSel = 2;
    shop.mTotalCoins = 1700;
    shop.mTotalFuel = 1;
    const float speed = shop.CurSpeed[2];
    StoreProfile();
    const UpgradeCars::Parameter& upgrade = UpgradeCars::Of(UpgradeParameter::Speed);
    PlayerPrefs::SetString(UpgradeCars::StampKey(2, upgrade), SecondsAgo(40 * 60));
    PlayerPrefs::SetString(stored::kLastFuelAdded.name, SecondsAgo(95 * 60));
    // The process ends: the store is written and closed, the profile back to its creation values.
    test::ResetProfile();
    ASSERT_NE(GameShop::IS().mTotalCoins, 1700);

    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    ASSERT_NO_FATAL_FAILURE(Open());
    const GameShop& loaded = GameShop::IS();
    EXPECT_EQ(loaded.CurSpeed[2], speed + 0.5f);
    EXPECT_EQ(loaded.mTotalCoins, 1700 - loaded.UpgradeSpeedCoins);
    EXPECT_EQ(loaded.mTotalFuel, 4) << "three whole periods";
    EXPECT_FALSE(PlayerPrefs::HasKey(UpgradeCars::StampKey(2, upgrade)));
    EXPECT_EQ(PlayerPrefs::GetString(stored::kLastFuelAdded.name), TickStampText(kNow));
    EXPECT_EQ(PlayerPrefs::GetFloat("GuestCurSpeed[2]"), speed + 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalCoins"), 1700 - loaded.UpgradeSpeedCoins);
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalFuel"), 4);
}

}  // namespace
}  // namespace rd
