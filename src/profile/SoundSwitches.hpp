// SoundSwitches: the music and sound switches, kept across starts outside the save slots.
#pragma once

namespace rd {

class GameShop;

// Keys of their own, the same whoever signs in: the slots' keys and the cloud's layout stay
// as they are. A missing key reads as on.
inline constexpr const char* kMusicOnKey = "MusicOn";
inline constexpr const char* kSoundOnKey = "SoundOn";

void LoadSoundSwitches(GameShop& shop);
void StoreSoundSwitches(const GameShop& shop);

}  // namespace rd
