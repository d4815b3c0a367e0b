// GamePlayScene: the driving scene "GamePlay": vehicle, camera, car models, road sets, HUD.
#pragma once

namespace rd {

inline constexpr const char* kGamePlayScene = "GamePlay";

// The builder registered under kGamePlayScene.
void BuildGamePlayScene();

}  // namespace rd
