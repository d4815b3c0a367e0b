// Tests of the camera shake: on top of the game's camera placement, ending exactly at rest.
#include <gtest/gtest.h>

#include "platform/core/EngineFixture.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/CameraShake.hpp"

namespace rd::test {
namespace {

// The chase camera: put behind the car every Update, as the game does.
class Follow : public Behaviour {
  public:
    float z = 0;
    void Update() override {
        // Advances on each Update and overwrites the whole pose, so a shake offset left from the
        // last frame is wiped out here.
        z += 0.5f;
        transform()->SetPosition({0, 3, z - 8});
        transform()->SetEulerAngles({12, 0, 0});
    }
};

class CameraShakeTest : public EngineFixture {
  protected:
    void Build(bool follow) {
        LoadScene([&] {
            GameObject* camera = GameObject::Create("Main Camera");
            camera->transform()->SetPosition({1, 2, 3});
            // The parameter hides the member of the same name, hence the explicit this. Without
            // Follow the camera keeps the pose set above, and the shake has to take its own offset
            // off again.
            if (follow) this->follow = camera->AddComponent<Follow>();
            shake = camera->AddComponent<CameraShake>(profile);
        });
    }
    // The position Follow sets in its Update. The two formulas must stay equal, because the tests
    // take the difference from this as the shake offset.
    Vector3 Placed() const { return {0, 3, follow->z - 8}; }

    ShakeProfile profile{0.3f, 2, 12, 0.5f, 2};
    Follow* follow = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, ShakesAroundTheFollowedPoseAndEndsExactlyOnIt) {
    Build(true);
    shake->Play();
    const int shakeFrames = static_cast<int>(profile.duration * 60);
    float largest = 0;
    // Stops one frame short of the full duration, so the shake must still be running at every
    // check.
    for (int frame = 0; frame < shakeFrames - 1; ++frame) {
        Frame();
        const Vector3 offset = shake->transform()->position() - Placed();
        largest = Mathf::Max(largest, offset.magnitude());
        // Each axis may move by up to the amplitude, so the longest offset is the cube's diagonal,
        // amplitude * sqrt(3).
        EXPECT_LE(offset.magnitude(), profile.amplitude * Mathf::Sqrt(3) + 1e-5f);
        EXPECT_TRUE(shake->isShaking());
    }
    EXPECT_GT(largest, profile.amplitude * 0.3f) << "a shake that does not move the camera";
    Frame(3);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(shake->transform()->position(), Placed());
    EXPECT_EQ(shake->transform()->rotation(), Quaternion::Euler(12, 0, 0));
}

TEST_F(CameraShakeTest, AStillCameraDoesNotDrift) {
    Build(false);
    const Quaternion rest = shake->transform()->rotation();
    shake->Play();
    Frame(10);
    EXPECT_NE(shake->transform()->position(), (Vector3{1, 2, 3}));
    Frame(40);
    // Exact equality on purpose: adding and subtracting offsets each frame would leave a rounding
    // remainder that fails here.
    EXPECT_EQ(shake->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(shake->transform()->rotation(), rest);
}

TEST_F(CameraShakeTest, FadesOutAndPlayingAgainRestartsAtFullStrength) {
    EXPECT_EQ(CameraShake::PositionOffset(profile, profile.duration), Vector3::zero());
    EXPECT_EQ(CameraShake::RotationOffset(profile, profile.duration + 1), Vector3::zero());
    // With 3% of the time left, a linear fade could still allow 3% of the amplitude; the limit
    // here is 1%.
    const float nearEnd =
        CameraShake::PositionOffset(profile, profile.duration * 0.97f).magnitude();
    EXPECT_LT(nearEnd, profile.amplitude * 0.01f) << "fades smoothly to rest";

    Build(true);
    shake->Play();
    Frame();
    const Vector3 firstOffset = shake->transform()->position() - Placed();
    // The first frame after Play shows the offset for time 0, not for one frame later.
    EXPECT_LT((firstOffset - CameraShake::PositionOffset(profile, 0)).magnitude(), 1e-5f);
    Frame(20);
    shake->Play();
    Frame();
    // The second Play starts from time 0 again, so its first offset matches the earlier one. The
    // camera has moved on since, so rounding differs and a tolerance is needed.
    EXPECT_LT((shake->transform()->position() - Placed() - firstOffset).magnitude(), 1e-5f);
}

TEST_F(CameraShakeTest, DisablingPutsTheCameraBackAtOnce) {
    Build(false);
    shake->Play();
    Frame(5);
    // No frame runs before the checks, so switching off must itself restore the pose and end the
    // shake.
    shake->SetEnabled(false);
    EXPECT_EQ(shake->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_FALSE(shake->isShaking());
}

}  // namespace
}  // namespace rd::test
