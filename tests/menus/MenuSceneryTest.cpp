// The menu's scenery: the road on the main menu, the orbit cameras, the hold-to-scroll cards,
// the delayed appearances and the small keepers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "MenuFixture.hpp"
#include "menus/CameraRotate.hpp"
#include "menus/HoldToScroll.hpp"
#include "menus/SceneHelpers.hpp"
#include "menus/TouchOrbit.hpp"
#include "menus/Track4UI.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GameUiScene.hpp"
#include "scenes/MenuScenery.hpp"

namespace rd {
namespace {

namespace L = menuscenery;

// Drives the menu scene frame by frame and measures what moves in it: the ring of road segments
// and its themes, the wheels of the chosen car, the camera orbits, the card scroller, the titles
// and the beacon. OpenMenu prepares and stores a guest profile before the scene opens, then sets
// road; a test that skips it must not use road until it has looked it up itself. Many tests record
// a value, run a known number of frames and compare the difference with a rate per frame or per
// second. The tests of a lone CameraRotate build their own objects and open no menu.
class Scenery : public MenuFixture {
  protected:
    void OpenMenu() {
        PrepareGuestProfile();
        StoreProfile();
        Open();
        road = GameObject::Find("MenuRoad")->GetComponent<Track4UI>();
    }
    Transform* Segment(int i) const { return road->mShopTrack->transform()->GetChild(i); }
    std::vector<float> SegmentZ() const {
        std::vector<float> z;
        for (int i = 0; i < L::kSegments; ++i)
            z.push_back(Segment(i)->position().z);
        return z;
    }
    // The variant shown on a segment; -1 for none, -2 for several.
    int ShownVariant(int i) const {
        // -1 doubles as the mark for nothing found yet. A second visible variant turns the result
        // to -2, and a third leaves it there, because -2 no longer equals -1; an overlap can
        // therefore never pass for a single variant.
        int shown = -1;
        for (int v = 0; v < L::kVariants; ++v) {
            if (!Segment(i)->GetChild(v)->gameObject()->activeSelf()) continue;
            shown = shown == -1 ? v : -2;
        }
        return shown;
    }
    Vector2 CentreOf(const std::string& path) {
        // The layout is run by hand so that the rectangle read next reflects the current
        // arrangement, as TapButton does before it aims.
        engine->GetSystem<UiSystem>()->layout().Run();
        return GameObject::Find(path)->GetComponent<RectTransform>()->screenRect().center();
    }

    Track4UI* road = nullptr;
};

TEST_F(Scenery, SegmentsAreRecycledInChildOrderAndTheRoadNeverOpensAGap) {
    OpenMenu();
    road->spd = 7;  // a scene may set its own speed; this one recycles a segment every 17 frames
    // At 7 units a frame, 400 frames move the road 2800 units, which is 23 lengths of 120, so more
    // than 20 recyclings must be counted below.
    int recycled = 0;
    std::vector<float> before = SegmentZ();
    for (int frame = 0; frame < 400; ++frame) {
        Frame();
        const std::vector<float> z = SegmentZ();
        for (int i = 0; i < L::kSegments; ++i) {
            // Each segment lies 120 beyond its predecessor in child order, segment 0 beyond the
            // last one except at the ring's seam.
            const int next = (i + 1) % L::kSegments;
            const float step = z[next] - z[i];
            // The steps round a closed ring sum to zero, so one seam of -360 balances three steps
            // of 120. A gap or an overlap would give some other step.
            EXPECT_TRUE(std::abs(step - 120) < 1e-3f || std::abs(step + 360) < 1e-3f)
                << "frame " << frame << " segment " << i << " step " << step;
            // The road moves towards lower z, so a z that rose since the last frame marks a
            // segment sent back to the far end.
            if (z[i] > before[i]) ++recycled;
            EXPECT_GE(z[i], -60.0f - 1e-3f) << "a segment left behind";
        }
        before = z;
    }
    EXPECT_GT(recycled, 20);
}

TEST_F(Scenery, ThemesTurnTwoThreeZeroOneWhenSegmentZeroComesRound) {
    OpenMenu();
    ASSERT_EQ(road->Noroad, 2);
    for (int i = 0; i < L::kSegments; ++i)
        EXPECT_EQ(ShownVariant(i), 2) << i;
    road->spd = 12;
    // The list starts with the theme in force and the loop appends only changes, so the expected
    // 2, 3, 0, 1, 2, 3 is five changes and covers the wrap from 3 to 0. The 4000 frames are a
    // ceiling that ends the loop if the themes stop turning.
    std::vector<int> themes{road->Noroad};
    for (int frame = 0; frame < 4000 && themes.size() < 6; ++frame) {
        Frame();
        if (road->Noroad == themes.back()) continue;
        themes.push_back(road->Noroad);
        // Segment 0 shows theme 3, or one of the two special pieces; the others the theme.
        const int first = ShownVariant(0);
        if (road->Noroad == 3) {
            EXPECT_EQ(first, 3);
        } else {
            EXPECT_TRUE(first == 4 || first == 5) << first;
        }
    }
    EXPECT_EQ(themes, (std::vector<int>{2, 3, 0, 1, 2, 3}));
}

TEST_F(Scenery, OffTheMainMenuTheRoadStandsStillHiddenAndTheCameraIsLeftAlone) {
    OpenMenu();
    Frame(5);
    GameObject* camera = GameObject::Find("Main Camera");
    EXPECT_NEAR(camera->transform()->position().z, -10, 1e-4f) << "the main menu's pose";
    EXPECT_TRUE(road->transform()->GetChild(L::kTrack)->gameObject()->activeSelf());
    GoTo(Scr::GameLocScr);
    const std::vector<float> still = SegmentZ();
    camera->transform()->SetPosition({1, 2, 3});
    Frame(30);
    EXPECT_EQ(SegmentZ(), still);
    for (int child : {L::kTrack, L::kCar, L::kOrbitCamera}) {
        EXPECT_FALSE(road->transform()->GetChild(child)->gameObject()->activeSelf()) << child;
    }
    EXPECT_EQ(camera->transform()->position(), (Vector3{1, 2, 3}));
}

TEST_F(Scenery, TheSelectedCarTurnsItsWheelsThreeDegreesAFrameOnTheMainMenu) {
    // OpenMenu is not used here because it leaves no moment between preparing the profile and
    // storing it, and car 5 has to be chosen in that gap to be part of what is stored.
    PrepareGuestProfile();
    GameShop::IS().CarSel = 5;
    StoreProfile();
    Open();
    road = GameObject::Find("MenuRoad")->GetComponent<Track4UI>();
    Transform* cars = road->mShopCars->transform();
    for (int car = 0; car < cars->childCount(); ++car) {
        EXPECT_EQ(cars->GetChild(car)->gameObject()->activeSelf(), car == 5) << car;
    }
    Transform* wheel = cars->GetChild(5)->GetChild(1)->GetChild(0);
    const Quaternion before = wheel->localRotation();
    Frame();
    EXPECT_NEAR(Quaternion::Angle(before, wheel->localRotation()), 3, 0.01f);
}

TEST_F(Scenery, TheInsetCameraLeavesItsStartPoseAtOnceAndDriftsUpToAFifthOfADegree) {
    OpenMenu();
    GameObject* inset = GameObject::Find("MenuRoad/OrbitCamera");
    ASSERT_NE(inset, nullptr);
    auto* orbit = inset->GetComponent<CameraRotate>();
    // Built on the main menu, the camera has orbited since the menu's first frame.
    EXPECT_NEAR(
        Vector3::Distance(inset->transform()->position(), orbit->target->transform()->position()),
        orbit->distance, 1e-3f);
    // The difference between two frames is the turn per frame. These steps may climb towards 0.2
    // but, within 1e-4 of rounding, neither fall back nor pass it.
    float previous = orbit->rotationYAxis;
    float lastStep = 0;
    for (int frame = 0; frame < 400; ++frame) {
        Frame();
        const float step = orbit->rotationYAxis - previous;
        previous = orbit->rotationYAxis;
        EXPECT_GE(step, lastStep - 1e-4f) << "the drift only grows";
        EXPECT_LT(step, 0.2f + 1e-4f);
        lastStep = step;
    }
    EXPECT_GT(lastStep, 0.199f);
}

// A lone CameraRotate that no finger ever touches: it holds its pose for a frame, then drifts.
TEST_F(Scenery, CameraRotateStartsAtItsPoseThenOrbitsWithADriftGrowingFromZero) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 10});
    GameObject* camera = GameObject::Create("Orbit");
    auto* orbit = camera->AddComponent<CameraRotate>();
    orbit->target = target;
    EXPECT_EQ(camera->transform()->position(), (Vector3{0, 150, 450})) << "placed at creation";
    Frame();
    EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), {0, 0, 10}), 25, 1e-3f);
    EXPECT_NEAR(orbit->rotationYAxis, 180, 1e-4f) << "no turn on the first frame";
    float previous = orbit->rotationYAxis;
    std::vector<float> steps;
    for (int frame = 0; frame < 300; ++frame) {
        Frame();
        steps.push_back(orbit->rotationYAxis - previous);
        previous = orbit->rotationYAxis;
    }
    EXPECT_GT(steps.front(), 0);
    EXPECT_LT(steps.front(), 0.01f);
    // Growing while it is well short of the drift (close to it, rounding of the angle shows).
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.begin() + 100));
    EXPECT_NEAR(steps.back(), 0.2f, 0.001f);
}

TEST_F(Scenery, ASwipeLeftTurnsTheOrbitTheOtherWayAndDriftsThatWay) {
    GameObject* target = GameObject::Create("Target");
    auto* orbit = GameObject::Create("Orbit")->AddComponent<CameraRotate>();
    orbit->target = target;
    Frame();
    // The finger goes down, moves and lifts in turn, with a frame after the first two so that the
    // component sees a start and then a move of 300 to the left. The velocity is checked before
    // another frame runs; 400 frames later only the drift is left of it, with the sign of the
    // swipe.
    script->TouchDown(1, {800, 300});
    Frame();
    script->TouchMove(1, {500, 300});
    Frame();
    script->TouchUp(1);
    EXPECT_LT(orbit->velocityX, 0);
    EXPECT_FLOAT_EQ(orbit->minspeedx, -0.2f);
    Frame(400);
    EXPECT_NEAR(orbit->velocityX, -0.2f, 0.001f);
}

TEST_F(Scenery, TouchOrbitDoesNothingOutsideTheShopButKeepsTheFrameRate) {
    OpenMenu();
    GoTo(Scr::MissionsScr);
    GameObject* camera = GameObject::Find("Main Camera");
    auto* orbit = camera->GetComponent<TouchOrbit>();
    const Vector3 pose = camera->transform()->position();
    // The rate is changed by hand first, so that the last check has something to restore: the
    // orbit ignores the drag here, yet its TargetFrame must be in force again.
    Application::SetTargetFrameRate(30);
    script->PointerDown({300, 300});
    for (int x = 300; x < 900; x += 30) {
        script->PointerMove({static_cast<float>(x), 320});
        Frame();
    }
    script->PointerUp();
    Frame();
    EXPECT_EQ(orbit->velocityX, 0);
    EXPECT_EQ(camera->transform()->position(), pose);
    EXPECT_EQ(Application::targetFrameRate(), orbit->TargetFrame);
}

TEST_F(Scenery, DraggingInTheShopTurnsTheCameraRoundTheCar) {
    OpenMenu();
    GoTo(Scr::ShopScr);
    GameObject* camera = GameObject::Find("Main Camera");
    auto* orbit = camera->GetComponent<TouchOrbit>();
    const GameObject* focus = orbit->target;
    // Distance and yaw are read before the drag: the turn must exceed 5 degrees while the radius
    // stays the same, which tells an orbit from a plain slide of the camera.
    const float distance = orbit->distance;
    const float yaw = orbit->rotationYAxis;
    script->PointerDown({200, 360});
    Frame();
    for (int x = 200; x < 1000; x += 40) {
        script->PointerMove({static_cast<float>(x), 360});
        Frame();
    }
    script->PointerUp();
    Frame(10);
    EXPECT_GT(orbit->rotationYAxis, yaw + 5) << "dragged right, the camera goes round";
    EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), focus->transform()->position()),
                distance, 1e-3f);
    // The camera keeps looking at the car.
    const Vector3 towards =
        (focus->transform()->position() - camera->transform()->position()).normalized();
    // A dot product of 0.999 between unit vectors allows about 2.6 degrees between the view
    // direction and the car.
    EXPECT_GT(Vector3::Dot(towards, camera->transform()->forward()), 0.999f);
}

TEST_F(Scenery, AScrollPositionOfFiveThousandthsScrolledLeftEndsJustPastTheEdge) {
    OpenMenu();
    GoTo(Scr::GameLocScr);
    auto* scroll = GameObject::Find("GameUi/CitySelection/Cards")->GetComponent<ScrollRect>();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f) << "the cards start centred";
    // One step is 0.01 a frame. From 0.005 a step to the left is still taken and ends at -0.005;
    // below zero no more follow, so 30 further held frames change nothing. Ten frames to the right
    // then give -0.005 + 10 * 0.01 = 0.095.
    scroll->SetHorizontalNormalizedPosition(0.005f);
    script->PointerDown(CentreOf("GameUi/CitySelection/ScrollLeft"));
    Frame();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), -0.005f, 1e-4f);
    Frame(30);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), -0.005f, 1e-4f) << "and there it stops";
    script->PointerUp();
    Frame();
    // Held on the right, the cards go the other way, a step a frame.
    script->PointerDown(CentreOf("GameUi/CitySelection/ScrollRight"));
    Frame(10);
    script->PointerUp();
    Frame();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.095f, 1e-3f);
    // The bar under the cards fills as far as they have scrolled.
    auto* bar = GameObject::Find("GameUi/CitySelection/Scrolled")->GetComponent<Scrollbar>();
    EXPECT_NEAR(bar->value(), 0.095f, 1e-3f);
    EXPECT_NEAR(
        GameObject::Find("GameUi/CitySelection/Scrolled/Fill")->GetComponent<Image>()->fillAmount(),
        0.095f, 1e-3f);
}

TEST_F(Scenery, TheMainMenuTitlesAppearAfterTheirDelaysEachTimeTheMenuOpens) {
    OpenMenu();
    Transform* title = GameObject::Find("GameUi/MainMenu/Title")->transform();
    Transform* tagline = GameObject::Find("GameUi/MainMenu/Tagline")->transform();
    // 40 frames are two thirds of a second, enough for both titles to finish; the second opening
    // must start them from zero again rather than leave them at full size.
    Frame(40);
    EXPECT_FLOAT_EQ(title->localScale().x, 1);
    EXPECT_FLOAT_EQ(tagline->localScale().x, 1);
    GoTo(Scr::GameModeScr);
    menu->OnClick("MainMenu");
    Frame(3);  // open again: both start from nothing
    EXPECT_FLOAT_EQ(title->localScale().x, 0);
    EXPECT_FLOAT_EQ(tagline->localScale().x, 0);
    Frame(12);  // 0.25 s: the title is on its way, the tagline still waits
    EXPECT_GT(title->localScale().x, 0);
    EXPECT_FLOAT_EQ(tagline->localScale().x, 0);
    Frame(40);
    EXPECT_FLOAT_EQ(title->localScale().x, 1);
    EXPECT_FLOAT_EQ(tagline->localScale().x, 1);
}

TEST_F(Scenery, TheShopOrbitIsKeptSwitchedOn) {
    OpenMenu();
    auto* orbit = GameObject::Find("Main Camera")->GetComponent<TouchOrbit>();
    orbit->SetEnabled(false);
    Frame();
    EXPECT_TRUE(orbit->enabled());
}

TEST_F(Scenery, TheGaragesBeaconTurnsAHundredDegreesASecond) {
    OpenMenu();
    Transform* beacon = GameObject::Find("Beacon")->transform();
    const Quaternion before = beacon->rotation();
    // 30 frames of 1/60 s are half a second, and half of 100 degrees is 50.
    Frame(30);
    EXPECT_NEAR(Quaternion::Angle(before, beacon->rotation()), 50, 0.05f);
}

TEST_F(Scenery, DontDestroyKeepsItsObjectAcrossAMenuReload) {
    OpenMenu();
    GameObject* kept = GameObject::Create("KeptThing");
    kept->AddComponent<DontDestroy>();
    GameObject* left = GameObject::Create("LeftThing");
    Frame();
    // Comparing pointers below shows that the very same object survived, not one built again under
    // its name. The other object is gone after this load, so left must not be dereferenced from
    // here on.
    SceneManager::LoadScene(kGameUiScene);
    Frame(2);
    EXPECT_EQ(GameObject::Find("KeptThing"), kept);
    EXPECT_EQ(GameObject::Find("LeftThing"), nullptr);
    (void)left;
}

}  // namespace
}  // namespace rd
