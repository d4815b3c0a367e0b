// Tests of the exact box overlap: touching, rotated about y, leaning, and against a brute force.
#include <gtest/gtest.h>

#include "platform/core/Random.hpp"
#include "platform/physics/OrientedBox.hpp"

namespace rd {
namespace {

OrientedBox Box(Vector3 center, Vector3 size, Vector3 eulerDegrees = {}) {
    return OrientedBox::Make(center, Quaternion::Euler(eulerDegrees), size * 0.5f);
}

TEST(OrientedBox, OverlapCases) {
    const OrientedBox car = Box({0, 1, 0}, {2, 2, 5});
    struct Case {
        const char* what;
        OrientedBox other;
        bool overlap;
    } cases[] = {
        {"same place", Box({0, 1, 0}, {2, 2, 5}), true},
        {"faces touch side by side", Box({2, 1, 0}, {2, 2, 5}), false},
        {"faces touch nose to tail", Box({0, 1, 5}, {2, 2, 5}), false},
        {"corners touch", Box({2, 1, 5}, {2, 2, 5}), false},
        {"1 cm into the side", Box({1.99f, 1, 0}, {2, 2, 5}), true},
        {"neighbouring lane", Box({3.9f, 1, 0}, {2, 2, 5}), false},
        {"above", Box({0, 3.5f, 0}, {2, 2, 5}), false},
        // Turned 90° the other car is 5 wide: it now reaches into this one.
        {"turned across, 3 to the side", Box({3, 1, 0}, {2, 2, 5}, {0, 90, 0}), true},
        {"turned across, 3.6 to the side", Box({3.6f, 1, 0}, {2, 2, 5}, {0, 90, 0}), false},
        // A cube turned 45° about y: its bounds overlap the car's, its corner does not.
        {"diamond near the corner", Box({1.9f, 1, 3.4f}, {2, 2, 2}, {0, 45, 0}), false},
        {"diamond into the corner", Box({1.6f, 1, 2.9f}, {2, 2, 2}, {0, 45, 0}), true},
        {"any yaw: 137°, well apart", Box({4.5f, 1, 0}, {2, 2, 5}, {0, 137, 0}), false},
        {"any yaw: 137°, close", Box({2.5f, 1, 0}, {2, 2, 5}, {0, 137, 0}), true},
        {"leaning 3° in pitch, side by side", Box({2.3f, 1, 0}, {2, 2, 5}, {3, 0, 0}), false},
        {"leaning 5° in roll, into the side", Box({1.95f, 1, 0}, {2, 2, 5}, {0, 0, 5}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlap(car, c.other), c.overlap) << c.what;
        EXPECT_EQ(Overlap(c.other, car), c.overlap) << c.what << " (swapped)";
    }
    // The diamond case only means something if the broad phase lets it through.
    EXPECT_TRUE(car.BoundsOverlap(Box({1.9f, 1, 3.4f}, {2, 2, 2}, {0, 45, 0})));
}

TEST(OrientedBox, BoundsHoldTheTurnedBox) {
    const OrientedBox box = Box({10, 0, 0}, {2, 2, 4}, {0, 90, 0});
    EXPECT_NEAR(box.boundsMin.x, 8, 1e-5f);
    EXPECT_NEAR(box.boundsMax.x, 12, 1e-5f);
    EXPECT_NEAR(box.boundsMin.z, -1, 1e-5f);
    EXPECT_NEAR(box.boundsMax.z, 1, 1e-5f);
}

// Sampling the volume: any point inside both boxes proves an overlap the test must see.
bool Inside(const OrientedBox& box, Vector3 p) {
    const Vector3 d = p - box.center;
    for (int i = 0; i < 3; ++i) {
        if (Mathf::Abs(Vector3::Dot(d, box.axes[i])) > box.half[i]) return false;
    }
    return true;
}

TEST(OrientedBox, NeverMissesAnOverlapFoundBySampling) {
    Random::InitState(11);
    int sampledOverlaps = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const OrientedBox a = Box({0, 0, 0}, {2, 2, 5}, {0, Random::Range(0.0f, 360.0f), 0});
        const OrientedBox b = Box(
            {Random::Range(-4.0f, 4.0f), Random::Range(-1.0f, 1.0f), Random::Range(-5.0f, 5.0f)},
            {2, 2, 5}, {Random::Range(-5.0f, 5.0f), Random::Range(0.0f, 360.0f), 0});
        bool sampled = false;
        for (int s = 0; s < 400 && !sampled; ++s) {
            const Vector3 p = b.center + b.axes[0] * Random::Range(-b.half.x, b.half.x) +
                              b.axes[1] * Random::Range(-b.half.y, b.half.y) +
                              b.axes[2] * Random::Range(-b.half.z, b.half.z);
            sampled = Inside(a, p);
        }
        sampledOverlaps += sampled;
        if (sampled) {
            EXPECT_TRUE(Overlap(a, b)) << "trial " << trial;
        }
    }
    EXPECT_GT(sampledOverlaps, 50) << "the trials must include real overlaps";
}

}  // namespace
}  // namespace rd
