// SceneCatalog: registers every scene of the game with the scene manager.
#pragma once

namespace rd {

void RegisterGameScenes();

}  // namespace rd
