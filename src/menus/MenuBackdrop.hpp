// MenuBackdrop: the picture behind the menu's panels: the city's skyline on its screens.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

class GameUi;

// Sits on the backdrop canvas the menu scene's builder draws behind every panel. Its children
// are one picture per city (0 to 3), the home picture (4) and the road the city map's levels
// stand on (5), shown with the map. The shop shows none, so the
// showroom and its car are seen through the shop panel.
class MenuBackdrop : public Behaviour {
  public:
    static constexpr int kHome = 4;
    static constexpr int kMapRoad = 5;

    const GameUi* controller = nullptr;  // whose overlays keep the picture they cover

    void Update() override;
    // Which child shows for a screen and a city; -1 for none.
    static int PictureFor(int screen, int city);
};

}  // namespace rd
