// Pictures of the sixteen vehicles side by side, as a player compares them in the garage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScenePictureFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "scenes/CarModels.hpp"

namespace rd::test {
namespace {

// Every vehicle at the same place, seen from behind and to one side as the driving camera and
// the garage show them; one shown at a time.
void BuildLineUp() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform()->SetPosition({-3.6f, 3.4f, -5.6f});
    camera->transform()->SetRotation(Quaternion::Euler(20, 33, 0));
    auto* lens = camera->AddComponent<Camera>();
    lens->SetClearFlags(CameraClearFlags::SolidColor);
    lens->SetBackgroundColor(Color::Bytes(90, 96, 110));
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(Quaternion::Euler(45, -40, 0));
    sun->AddComponent<Light>();
    GameObject* holder = GameObject::Create("Cars");
    BuildCarModels(holder->transform());
    for (Transform* car : holder->transform()->children())
        car->gameObject()->SetActive(false);
}

class CarModelsPictureTest : public ScenePictureFixture {
  protected:
    PixelImage Picture(int car) {
        Transform* cars = GameObject::Find("Cars")->transform();
        for (int i = 0; i < cars->childCount(); ++i)
            cars->GetChild(i)->gameObject()->SetActive(i == car);
        return CaptureToPng("car-" + std::to_string(car));
    }
};

// Two vehicles look different at a glance when a clear share of the picture differs between
// them: tiers of one kind share their paint, so there it is their shape (ladder, hose reel,
// box height, beacons, push bar, roof box) that must set them apart.
TEST_F(CarModelsPictureTest, EveryVehicleLooksDifferentFromEveryOther) {
    Load("LineUp", BuildLineUp);
    std::vector<PixelImage> pictures;
    for (int car = 0; car < 16; ++car)
        pictures.push_back(Picture(car));
    for (int a = 0; a < 16; ++a) {
        for (int b = a + 1; b < 16; ++b) {
            int differ = 0;
            int all = 0;
            for (int y = 0; y < kHeight; y += 3) {
                for (int x = 0; x < kWidth; x += 3) {
                    const Color p = pictures[a].At(x, y);
                    const Color q = pictures[b].At(x, y);
                    differ +=
                        std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.25f;
                    ++all;
                }
            }
            EXPECT_GT(static_cast<float>(differ) / static_cast<float>(all), 0.01f)
                << "car " << a << " and car " << b << " look alike";
        }
    }
}

}  // namespace
}  // namespace rd::test
