// Track4UI: the endless road of the main menu, scrolling under the showcase car.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

// Made by the menu scene's builder on the road scenery's root, whose children (the road and its
// showcase car) show only on the main menu. Each segment of mShopTrack carries its scenery
// variants as children: 0 to 3 the themes, 4 and 5 two special pieces.
class Track4UI : public Behaviour {
  public:
    static constexpr int trackLenth = 120;
    static constexpr int kThemes = 4;

    float spd = 0.1f;                  // units per frame
    int count = 0;                     // recyclings of segment 0 since the last theme change
    int Noroad = 2;                    // the theme shown on new segments
    GameObject* mShopCars = nullptr;   // one child per car number; child 1 of a car: its wheels
    GameObject* mShopTrack = nullptr;  // the road's segments
    GameObject* mCemra = nullptr;      // "Main Camera", found at the start

    void Start() override;
    void Update() override;
    // Moves the road and puts the segments that fell behind 120 beyond their predecessors.
    void DrawBG();

  private:
    static void ShowOnlyVariant(GameObject* segment, int variant);
};

}  // namespace rd
