// SoundSwitches: the music and sound switches, kept across starts outside the save slots.
#pragma once

namespace rd {

class GameShop;

// Under stored::kMusicOn and stored::kSoundOn; a missing key reads as on.

void LoadSoundSwitches(GameShop& shop);
void StoreSoundSwitches(const GameShop& shop);

}  // namespace rd
