// SoundSwitches: the two switches as 1 or 0 in the preference store.
#include "profile/SoundSwitches.hpp"

#include "profile/GameShop.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

namespace {

struct Switch {
    const StoredKey<bool>& key;
    bool GameShop::*field;
};
constexpr Switch kSwitches[] = {{stored::kMusicOn, &GameShop::isMusic},
                                {stored::kSoundOn, &GameShop::isSound}};

}  // namespace

void LoadSoundSwitches(GameShop& shop) {
    for (const Switch& entry : kSwitches)
        shop.*entry.field = entry.key.Read();
}

void StoreSoundSwitches(const GameShop& shop) {
    for (const Switch& entry : kSwitches)
        entry.key.Write(shop.*entry.field);
}

}  // namespace rd
