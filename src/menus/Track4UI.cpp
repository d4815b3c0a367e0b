// Track4UI: segments recycled in child order, themes turned each time segment 0 comes round.
#include "menus/Track4UI.hpp"

#include "menus/GameUi.hpp"
#include "menus/MenuObjects.hpp"
#include "menus/layout/CarModelLayout.hpp"
#include "platform/core/Random.hpp"
#include "platform/math/Quaternion.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

// -60, half a segment length behind the origin.
constexpr float kBehind = -Track4UI::trackLenth / 2.0f;  // a segment past this is recycled
constexpr float kWheelTurn = 3;                          // degrees per frame
constexpr Vector3 kCameraPosition{-2.2f, 4.3f, -10};
constexpr Vector3 kCameraAngles{31, -357.47f, -3.2f};

}  // namespace

// Exactly one child stays visible; a variant number without a child hides them all.
void Track4UI::ShowOnlyVariant(GameObject* segment, int variant) {
    const int count = segment->transform()->childCount();
    for (int i = 0; i < count; ++i)
        menu::Show(menu::ChildOf(segment, i), i == variant);
}

// Lays the segments end to end at the track's own height, at z = 0, 120, 240 and so on. DrawBG
// relies on this child order when it looks for a predecessor.
void Track4UI::Start() {
    if (mShopTrack) {
        const float y = mShopTrack->transform()->position().y;
        const int segments = mShopTrack->transform()->childCount();
        for (int i = 0; i < segments; ++i) {
            GameObject* segment = menu::ChildOf(mShopTrack, i);
            segment->transform()->SetPosition({0, y, static_cast<float>(i * trackLenth)});
            ShowOnlyVariant(segment, Noroad);
        }
    }
    mCemra = GameObject::Find("Main Camera");
}

// Visibility follows the current screen each frame. Off the menu the method returns early, so the
// road stands still and the camera is left alone.
void Track4UI::Update() {
    const bool onMenu = GameUi::GameScr == Scr::MenuScr;
    const int children = transform()->childCount();
    for (int i = 0; i < children; ++i)
        menu::Show(menu::ChildOf(gameObject(), i), onMenu);
    if (!onMenu) return;

    GameObject* car = menu::ChildOf(mShopCars, GameShop::IS().CarSel);
    if (GameObject* wheels = menu::ChildOf(car, carmodel::kWheels)) {
        for (Transform* wheel : wheels->transform()->children())
            wheel->Rotate({kWheelTurn, 0, 0});
    }
    DrawBG();
    if (mCemra) {
        // Set every frame on the menu, which replaces any pose another screen left on the camera.
        mCemra->transform()->SetPosition(kCameraPosition);
        mCemra->transform()->SetRotation(Quaternion::Euler(kCameraAngles));
    }
}

// All segments move before any is recycled, so a predecessor's position already belongs to this
// frame and the spacing stays at 120.
void Track4UI::DrawBG() {
    if (!mShopTrack) return;
    Transform* track = mShopTrack->transform();
    const int segments = track->childCount();
    if (segments == 0) return;
    for (Transform* segment : track->children()) {
        segment->SetPosition(segment->position() - Vector3{0, 0, spd});
    }
    const float y = track->position().y;
    for (int i = 0; i < segments; ++i) {
        Transform* segment = track->GetChild(i);
        if (segment->position().z >= kBehind) continue;
        // The last child precedes segment 0, which closes the ring. With four segments, segment 0
        // at -60.1 goes behind segment 3 at 299.9, to 419.9.
        const Transform* before = track->GetChild(i == 0 ? segments - 1 : i - 1);
        segment->SetPosition({0, y, before->position().z + trackLenth});
        ++count;
        // Other segments just take the current theme. From the starting count of 0, segment 0's
        // first recycling makes it 1, so the first theme lasts another round.
        if (i != 0 || count <= 1) {
            ShowOnlyVariant(segment->gameObject(), Noroad);
            continue;
        }
        // The themes run 2, 3, 0, 1 and round again. Theme 3 opens with its own variant, the
        // others with a special piece on segment 0 while the following segments show the theme.
        Noroad = (Noroad + 1) % kThemes;
        if (Noroad == 3) {
            ShowOnlyVariant(segment->gameObject(), 3);
            // Anything above 1 lets segment 0 change the theme at its next recycling.
            count = 1005;
        } else {
            ShowOnlyVariant(segment->gameObject(), Random::Range(4, 6));
            count = 0;
        }
    }
}

}  // namespace rd
