// SoundSwitches: the two switches as 1 or 0 in the preference store.
#include "profile/SoundSwitches.hpp"

#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

struct Switch {
    const char* key;
    bool GameShop::*field;
};
constexpr Switch kSwitches[] = {{kMusicOnKey, &GameShop::isMusic},
                                {kSoundOnKey, &GameShop::isSound}};

}  // namespace

void LoadSoundSwitches(GameShop& shop) {
    for (const Switch& entry : kSwitches)
        shop.*entry.field = PlayerPrefs::GetInt(entry.key, 1) != 0;
}

void StoreSoundSwitches(const GameShop& shop) {
    for (const Switch& entry : kSwitches)
        PlayerPrefs::SetInt(entry.key, shop.*entry.field ? 1 : 0);
}

}  // namespace rd
