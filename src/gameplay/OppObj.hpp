// OppObj: one pooled traffic vehicle: its advance along the road, lane changes and indicators.
#pragma once

#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/math/Vector3.hpp"

namespace rd {

// Added by the traffic generator to each of its pool vehicles and re-placed by it whenever a
// vehicle is reused; lives as long as the driving scene. Speeds are world units per frame,
// negative for oncoming traffic. Child 0 of the vehicle holds the left and right indicators as
// its children 0 and 1.
class OppObj : public Behaviour {
  public:
    float spd = 0.1f;
    bool getscore = false;  // the near-miss bonus was taken since the last placement
    float takeside = 0;     // the x being glided to; the current x when idle

    // Places the vehicle at vec with speed _spd, facing the player when the speed is negative.
    void setOpp(float _spd, Vector3 vec);
    // Starts a lane change by val in x with a first jump that grows with the selected car's
    // speed rating; ignored while a lane change runs.
    void GiveSide(float val);
    // The same, to this x exactly: a lane's centre, so that changes never add up to a drift.
    void GlideTo(float x);

    void Update() override;
    // Two traffic vehicles that touch match speeds and the rear one falls back.
    void OnTriggerEnter(Collider& other) override;

    bool gliding() const;

  private:
    void ShowIndicators(float x);

    std::int32_t counter = 0;  // frames spent gliding over the vehicle's life: the blink phase
};

}  // namespace rd
