// GameUiScene: "GameUi", the menu scene: city selection, the city maps, missions, store, settings.
#pragma once

namespace rd {

inline constexpr const char* kGameUiScene = "GameUi";

void BuildGameUiScene();

}  // namespace rd
