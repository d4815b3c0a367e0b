// SceneCatalog: the scene builders by name; each scene adds its line here as it is built.
#include "scenes/SceneCatalog.hpp"

namespace rd {

void RegisterGameScenes() {}

}  // namespace rd
