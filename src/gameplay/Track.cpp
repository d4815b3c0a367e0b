// Track: the recycling pass and the per-city sequence of styles and transition pieces.
#include "gameplay/Track.hpp"

#include <algorithm>

#include "menus/GameUi.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/Camera.hpp"
#include "profile/GameShop.hpp"

namespace rd {

// An index that matches no child hides them all.
void ShowOnlyVariant(Transform& segment, int variant) {
    for (int j = 0; j < segment.childCount(); ++j) {
        segment.GetChild(j)->gameObject()->SetActive(j == variant);
    }
}

void Track::Start() {
    mCemra = GameObject::Find("Main Camera");
    ResetGame();
}

// The view volume is convex, so its least z lies at a corner; testing every corner also holds when
// the camera is tilted or shaken.
float NearestZInView(const Camera& camera) {
    const auto corners = camera.FrustumCorners();
    return std::min_element(corners.begin(), corners.end(),
                            [](Vector3 a, Vector3 b) { return a.z < b.z; })
        ->z;
}

void Track::LateUpdate() {
    if (GameUi::GameScr != Scr::ShopScr && mCemra) DrawBG();
}

void Track::ResetGame() {
    Transform& road = *transform();
    for (int i = 0; i < road.childCount(); ++i) {
        Transform& segment = *road.GetChild(i);
        segment.SetPosition({0, 0, static_cast<float>(i) * trackLenth});
        ShowOnlyVariant(segment, Noroad);
    }
}

void Track::DrawBG() {
    Transform& road = *transform();
    const int segments = road.childCount();
    const auto* camera = mCemra->GetComponent<Camera>();
    const float inView = camera ? NearestZInView(*camera) : mCemra->transform()->position().z;
    const int city = GameShop::IS().mGameLoc;
    // Ascending order matters: each segment is placed one length beyond its ring neighbour, so
    // when several move in one pass, each must find its predecessor already moved.
    for (int i = 0; i < segments; ++i) {
        Transform& segment = *road.GetChild(i);
        if (segment.position().z + trackLenth / 2 >= inView) continue;  // built around its middle
        const Transform& previous = *road.GetChild(i == 0 ? segments - 1 : i - 1);
        segment.SetPosition({0, 0, previous.position().z + trackLenth});
        count += 1;
        // Styles change only when segment 0 moves, so each lasts whole laps. In a ring of 10, a
        // count set to 0 by the last change reaches 10 on the next lap and 20 on the one after,
        // where the style changes.
        if (i != 0 || count < 16) {
            const bool city3IntoStyle3 = city == 3 && Noroad == 3 && i == 1 && count == 1;
            ShowOnlyVariant(segment, city3IntoStyle3 ? 4 : Noroad);
        } else {
            ChangeStyle(segment);
        }
    }
}

// A joining piece stands on segment 0 alone; the others take the new style as they are recycled.
// Style 4 in city 0 and style 3 in the default cities use no such piece, and the count of 1005
// ends them after one lap.
void Track::ChangeStyle(Transform& segment) {
    Noroad += 1;
    switch (GameShop::IS().mGameLoc) {
        case 0:
            Noroad %= 5;
            if (Noroad == 4) {
                ShowOnlyVariant(segment, 4);
                count = 1005;
            } else {
                ShowOnlyVariant(segment, Random::Range(5, 7));
                count = 0;
            }
            break;
        case 3:
            Noroad %= 4;
            count = 0;
            ShowOnlyVariant(segment, Noroad == 3 ? 6 : Noroad == 0 ? 7 : Random::Range(4, 6));
            break;
        default:  // cities 1 and 2
            Noroad %= 4;
            if (Noroad == 3) {
                ShowOnlyVariant(segment, 3);
                count = 1005;
            } else {
                ShowOnlyVariant(segment, Random::Range(4, 6));
                count = 0;
            }
            break;
    }
}

}  // namespace rd
