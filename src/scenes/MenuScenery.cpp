// MenuScenery: 120-unit segments of two road pieces each; themes 0 to 3 are the four cities.
#include "scenes/MenuScenery.hpp"

#include <string>

#include "menus/CameraRotate.hpp"
#include "menus/Rotate.hpp"
#include "menus/SceneHelpers.hpp"
#include "menus/SelectedCarShown.hpp"
#include "menus/TouchOrbit.hpp"
#include "menus/Track4UI.hpp"
#include "platform/render/Camera.hpp"
#include "scenes/CarModels.hpp"
#include "scenes/ModelKit.hpp"
#include "scenes/RoadSets.hpp"

namespace rd {

namespace {

namespace L = menuscenery;

constexpr float kPiece = Track4UI::trackLenth / 2.0f;  // a segment is two road pieces
constexpr int kFirstTransition = 5;  // New York's first transition piece (after its styles)

// Variant v of a segment: v < 4 the road of city v, 4 and 5 New York's gantry and bridge.
void BuildVariant(Transform* segment, int segmentIndex, int variant) {
    GameObject* holder = Group(segment, "Variant" + std::to_string(variant));
    const int city = variant < Track4UI::kThemes ? variant : 0;
    for (int half = 0; half < 2; ++half) {
        const int style = variant < Track4UI::kThemes ? half
                          : half == 0                 ? kFirstTransition + variant - 4
                                                      : 0;
        GameObject* piece = Group(holder->transform(), "Piece" + std::to_string(half),
                                  {0, 0, (static_cast<float>(half) - 0.5f) * kPiece});
        BuildRoadPiece(piece->transform(), city, style,
                       static_cast<std::uint32_t>(900 + (segmentIndex * 8 + variant) * 2 + half));
    }
    holder->SetActive(false);
}

// The garage's turning beacon on the back wall, seen through the shop clear of its texts,
// held by a bracket out of the wall.
void BuildBeacon(Vector3 stand) {
    Part(nullptr, "BeaconBracket", PrimitiveType::Box, stand + Vector3{24, 3.1f, 13.8f},
         {0.3f, 0.3f, 0.4f}, Color::Bytes(90, 94, 104));
    GameObject* beacon = Group(nullptr, "Beacon", stand + Vector3{24, 3.5f, 13.7f});
    Part(beacon->transform(), "Lamp", PrimitiveType::Box, {0, 0, 0}, {2.4f, 0.5f, 0.5f},
         Color::Bytes(255, 120, 40), true);
    Part(beacon->transform(), "Cap", PrimitiveType::Cylinder, {0, 0.4f, 0}, {0.6f, 0.3f, 0.6f},
         Color::Bytes(230, 230, 235));
    beacon->AddComponent<Rotate>();
}

}  // namespace

GameObject* BuildMenuScenery(GameObject& camera, Vector3 stand) {
    GameObject* root = Group(nullptr, "MenuRoad");
    auto& road = *root->AddComponent<Track4UI>();

    GameObject* track = Group(root->transform(), "Track");
    for (int s = 0; s < L::kSegments; ++s) {
        Transform* segment = Group(track->transform(), "Segment" + std::to_string(s))->transform();
        for (int variant = 0; variant < L::kVariants; ++variant)
            BuildVariant(segment, s, variant);
    }
    road.mShopTrack = track;

    GameObject* cars = Group(root->transform(), "MenuCar", {0, 0, 0});
    BuildCarModels(cars->transform());
    for (Transform* car : cars->transform()->children())
        car->gameObject()->SetActive(false);
    cars->AddComponent<SelectedCarShown>();
    road.mShopCars = cars;

    // An inset in the top right corner of the main menu that circles the car.
    GameObject* inset = GameObject::Create("OrbitCamera", root->transform());
    auto* view = inset->AddComponent<Camera>();
    view->SetRect({L::kInsetX, L::kInsetY, L::kInsetWidth, L::kInsetHeight});
    view->SetDepth(1);
    view->SetBackgroundColor(Color::Bytes(28, 36, 56));
    auto* orbit = inset->AddComponent<CameraRotate>();
    orbit->target = cars;
    orbit->distance = 12;
    orbit->yMinLimit = 8;
    orbit->yMaxLimit = 30;

    // The shop's drag orbit around the stand; the stand's pose it starts from is the camera's.
    GameObject* focus = Group(nullptr, "ShopFocus", stand + Vector3{0, 0.5f, 0});
    auto* shopOrbit = camera.AddComponent<TouchOrbit>();
    shopOrbit->target = focus;
    shopOrbit->distance =
        Vector3::Distance(camera.transform()->position(), focus->transform()->position());
    camera.AddComponent<ScriptEnabler>()->baseBehaviour = shopOrbit;
    // Placeholders the scene carries; neither does anything.
    camera.AddComponent<CameraController>()->mPlayer = cars;
    root->AddComponent<DownloadTex>();
    BuildBeacon(stand);
    return root;
}

}  // namespace rd
