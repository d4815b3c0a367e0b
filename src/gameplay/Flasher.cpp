// Flasher: finding the lamps by name and switching their glow in turn.
#include "gameplay/Flasher.hpp"

#include "gameplay/Player.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace rd {

namespace {

// Searches depth first below node, which is not tested itself. A match without a MeshRenderer is
// skipped, but its children are still searched.
void Collect(Transform* node, const std::string& name, std::vector<MeshRenderer*>& out) {
    for (Transform* child : node->children()) {
        if (child->gameObject()->name() == name) {
            if (auto* lamp = child->GetComponent<MeshRenderer>()) out.push_back(lamp);
        }
        Collect(child, name, out);
    }
}

void Glow(const std::vector<MeshRenderer*>& lamps, bool on) {
    for (MeshRenderer* lamp : lamps)
        lamp->SetEmissive(on);
}

}  // namespace

void Flasher::FindLamps() {
    found_ = true;
    Collect(transform(), first_, firstLamps_);
    Collect(transform(), second_, secondLamps_);
}

void Flasher::Update() {
    if (!found_) FindLamps();
    const bool flashing = !onlyWithSiren_ || Player::isHornOn;
    // Falls back to 0 while the siren is off, so the turns start afresh each time it comes on.
    frames_ = flashing ? frames_ + 1 : 0;
    Glow(firstLamps_, Glowing(true));
    Glow(secondLamps_, Glowing(false));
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
