// Flasher: finding the lamps by name and switching their glow in turn.
#include "gameplay/Flasher.hpp"

#include "gameplay/Player.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/GroundLight.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace rd {

namespace {

// An unlit lamp is its coloured glass in daylight: a third of its glow.
constexpr float kUnlit = 0.35f;
// The siren's light on the road is a wash of colour, not a floodlight.
constexpr float kPoolStrength = 0.75f;

template <class Lamp>
void Collect(Transform* node, const std::string& name, std::vector<Lamp>& out) {
    for (Transform* child : node->children()) {
        if (child->gameObject()->name() == name) {
            if (auto* lamp = child->GetComponent<MeshRenderer>())
                out.push_back({lamp, lamp->color()});
        }
        Collect(child, name, out);
    }
}

template <class Lamp>
void Glow(const std::vector<Lamp>& lamps, bool on) {
    for (const Lamp& lamp : lamps) {
        lamp.renderer->SetEmissive(on);
        const Color c = lamp.lit;
        lamp.renderer->SetColor(on ? c : Color{c.r * kUnlit, c.g * kUnlit, c.b * kUnlit, c.a});
    }
}

}  // namespace

void Flasher::FindLamps() {
    found_ = true;
    Collect(transform(), first_, firstLamps_);
    Collect(transform(), second_, secondLamps_);
    pool_ = GetComponent<GroundLight>();
}

void Flasher::Update() {
    if (!found_) FindLamps();
    const bool flashing = !onlyWithSiren_ || Player::isHornOn;
    frames_ = flashing ? frames_ + 1 : 0;
    Glow(firstLamps_, Glowing(true));
    Glow(secondLamps_, Glowing(false));
    if (!pool_) return;
    const auto& lit = Glowing(true) ? firstLamps_ : secondLamps_;
    if (!flashing || lit.empty()) {
        pool_->SetColor(Color::clear());
    } else {
        pool_->SetColor(lit.front().lit.WithAlpha(kPoolStrength));
    }
}

bool Flasher::Glowing(bool firstGroup) const {
    const bool flashing = !onlyWithSiren_ || Player::isHornOn;
    if (!flashing) return false;
    // With period 8, counts 1 to 7 light the first group, 8 to 15 the second, 16 to 23 the first
    // again.
    const bool firstTurn = (frames_ / period_) % 2 == 0;
    return firstGroup == firstTurn;
}

}  // namespace rd
