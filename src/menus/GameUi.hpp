// GameUi: the menu scene's controller; for now the screen state every scene reads.
#pragma once

#include <cstdint>

namespace rd {

// Which screen is up, for the whole process. The driving scene uses GamePlayScr while driving
// and GamePauseScr while paused; every driving component idles while paused.
enum class Scr : std::int32_t {
    MenuScr = 0,
    ShopScr = 1,
    SettingScr = 2,
    GameModeScr = 3,
    GameLocScr = 4,
    GamePauseScr = 5,
    GamePlayScr = 6,
    GameLoading = 7,
    GameBitCoin = 8,
    GameInAppScr = 9,
    WelcomeScr = 10,
    CityMapScr = 11,
    MissionsScr = 12,
    FuelInfoScr = 13,
};

class GameUi {
  public:
    static inline Scr GameScr = Scr::MenuScr;
    static inline bool saveDataToFirebaseDatabase = false;
};

}  // namespace rd
