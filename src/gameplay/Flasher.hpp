// Flasher: warning lamps that flash in turn: the vehicle's siren lights, the accident site's.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/ui/Color.hpp"

namespace rd {

class GroundLight;
class MeshRenderer;

// Sits on the object whose parts flash (the vehicle, the accident site) and finds them by name
// among its descendants when it first runs, so a copy of a template flashes its own parts. The
// two groups glow in turn, each for `period` frames; with onlyWithSiren they glow only while
// the vehicle's siren is on and are dim unlit lamps otherwise. A GroundLight on the same object
// takes the colour of the group that glows, so the road round the vehicle flashes with it.
class Flasher : public Behaviour {
  public:
    Flasher() = default;
    Flasher(std::string first, std::string second, bool onlyWithSiren, int period = 8)
        : first_(std::move(first)),
          second_(std::move(second)),
          onlyWithSiren_(onlyWithSiren),
          period_(period < 1 ? 1 : period) {}
    Flasher(const Flasher& other)
        : Behaviour(other),
          first_(other.first_),
          second_(other.second_),
          onlyWithSiren_(other.onlyWithSiren_),
          period_(other.period_) {}

    void Update() override;
    // Whether the named group is glowing this frame (for tests and the picture).
    bool Glowing(bool firstGroup) const;

  private:
    void FindLamps();

    std::string first_;
    std::string second_;
    bool onlyWithSiren_ = false;
    int period_ = 8;
    bool found_ = false;
    int frames_ = 0;
    struct Lamp {
        MeshRenderer* renderer;
        Color lit;  // its colour as built
    };
    std::vector<Lamp> firstLamps_;
    std::vector<Lamp> secondLamps_;
    GroundLight* pool_ = nullptr;
};

}  // namespace rd
