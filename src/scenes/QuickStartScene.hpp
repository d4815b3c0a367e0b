// QuickStartScene: "QuickStart", the minimal menu: two car showcases, car stepping, settings.
#pragma once

namespace rd {

inline constexpr const char* kQuickStartScene = "QuickStart";

void BuildQuickStartScene();

}  // namespace rd
