// GameShop: the player profile and car catalogue, one object for the whole process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "profile/CarSpecsJson.hpp"
#include "profile/Grid3.hpp"

namespace rd {

// Made with its creation values on first use of IS() and never replaced. The menu scene and
// the quick-start menu rebuild its arrays with InitShop; the driving scene reads and writes it.
class GameShop {
  public:
    static GameShop& IS();

    CarSpecsListInJson myCarSpecsListInJson;
    bool isMusic = true;
    bool isSound = true;
    bool isSenser = false;
    bool isAuto = false;
    std::int32_t mMaxCarNo = 16;
    float MusicValue = 0.5f;
    float SoundValue = 0.5f;
    std::int32_t mGameLoc = 0;
    std::int32_t CarSel = 0;
    static constexpr std::int32_t kCareerMode = 0;
    static constexpr std::int32_t kEndlessMode = 1;
    std::int32_t mGameMode = kCareerMode;  // the menu sets it as a run is started
    std::int32_t curLevel = 0;
    std::int32_t mTotalCoins = 1000;
    std::int32_t mTotalDiamonds = 100;
    std::int32_t mTotalFuel = 2;
    std::int32_t IsUnlimitedFuel = 0;
    std::vector<std::string> CarName;
    std::vector<float> CurSpeed;
    std::vector<float> MaxSpeed;
    std::vector<float> CurSteer;
    std::vector<float> MaxSteer;
    std::vector<float> CurBrake;
    std::vector<float> MaxBrake;
    std::vector<float> CurAccln;
    std::vector<float> MaxAccln;
    Grid3<std::int32_t> CityLevelMissionCompleted;  // [city, level, mission]: 1 = a star
    std::int32_t UpgradeSpeedCoins = 500;
    std::int32_t UpgradeAcclnCoins = 500;
    std::int32_t UpgradeBrakeCoins = 500;
    std::int32_t UpgradeSteerCoins = 500;
    std::vector<std::int32_t> CarPrice;   // 0 = owned
    std::vector<std::int32_t> CityPrice;  // diamonds; 0 = unlocked
    std::vector<std::int32_t> WelcomeScreenShown;
    std::int32_t AdsRemainingToWatchForFuelInFourHours = 5;
    std::int32_t AdsRemainingToWatchForCoins = 3;

    // Fresh arrays from the catalogue, tilt and automatic accelerator on, then the stored
    // profile of the current save slot on top.
    void InitShop();
    // Write / read the profile in the save slot chosen by "LoginMode"; nothing without one.
    void Save();
    void Open();

    void AssignCarSpecsValues();
    void AssignCarPrice();
    void AssignCityPrice();
    // Names and ratings from the resource "CarSpecs/CarSpecsJson", by record position. A
    // missing, unreadable or short resource is logged and changes nothing.
    void AssignCarSpecsValuesFromJson();

  private:
    GameShop() = default;
};

}  // namespace rd
