// The vehicle's look while driving: siren lights that flash with the siren, a view that widens.
#include "DrivingFixture.hpp"
#include "gameplay/Flasher.hpp"
#include "gameplay/SpeedView.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace rd::test {
namespace {

using VehicleLook = DrivingFixture;

// The glow of every part of this name in the vehicle's model: lit, dark, or a mix.
int GlowingParts(Transform* node, const std::string& name) {
    // Counts matches at any depth below the node, but does not test the node itself. A matching
    // part must carry a MeshRenderer, whose glow is added to the sum.
    int lit = 0;
    for (Transform* child : node->children()) {
        if (child->gameObject()->name() == name)
            lit += child->GetComponent<MeshRenderer>()->emissive();
        lit += GlowingParts(child, name);
    }
    return lit;
}

TEST_F(VehicleLook, SirenLightsFlashInTurnOnlyWhileTheSirenSounds) {
    Load();
    Transform* car = player->model()->transform();
    Frame(3);
    EXPECT_EQ(GlowingParts(car, "SirenLeft") + GlowingParts(car, "SirenRight"), 0);
    player->TurnOnHorn();
    int leftTurns = 0, rightTurns = 0;
    for (int frame = 0; frame < 64; ++frame) {
        Frame();
        const int left = GlowingParts(car, "SirenLeft");
        const int right = GlowingParts(car, "SirenRight");
        // A sum of 1 rules out both sides lit as well as both dark.
        EXPECT_EQ(left + right, 1) << "one side at a time, frame " << frame;
        leftTurns += left;
        rightTurns += right;
    }
    // The check inside the loop would also pass with one side lit throughout, 64 frames to 0.
    // Equal counts show that the sides really take turns.
    EXPECT_EQ(leftTurns, 32);
    EXPECT_EQ(rightTurns, 32);
    player->TurnOffHorn();
    Frame();
    EXPECT_EQ(GlowingParts(car, "SirenLeft") + GlowingParts(car, "SirenRight"), 0);
}

TEST_F(VehicleLook, TheViewWidensWithTheSpeed) {
    Load();
    auto* lens = GameObject::Find("Main Camera")->GetComponent<Camera>();
    // The lens follows spd when a frame runs, so each new speed is followed by a frame before the
    // view is read.
    player->spd = 0;
    Frame();
    EXPECT_NEAR(lens->fieldOfView(), SpeedView::kNarrowest, 0.1f);
    player->spd = 0.5f;
    Frame();
    const float half = lens->fieldOfView();
    EXPECT_GT(half, SpeedView::kNarrowest + 2);
    player->spd = 3;
    Frame();
    // This also requires the view at 0.5 to lie below the limit, which is reached by speed 3.
    EXPECT_GT(lens->fieldOfView(), half);
    EXPECT_FLOAT_EQ(lens->fieldOfView(), SpeedView::kWidest) << "a little wider, no more";
}

}  // namespace
}  // namespace rd::test
