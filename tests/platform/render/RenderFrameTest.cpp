// Tests of what the renderer gathers each frame: visibility, culling, cameras and the light.
#include <gtest/gtest.h>

#include "platform/core/EngineFixture.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/CameraShake.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ModelKit.hpp"
#include "platform/render/RenderSystem.hpp"

namespace rd::test {
namespace {

// Builds small scenes, lets the engine run frames and checks what the renderer gathered from them.
// LoadScene runs the building lambda, and the gathered frame can be read straight after it; a
// later change to the scene shows up there after another Frame(). The frame holds one shared list
// of instances, and each camera's view holds lists of indices into it, so a test finds a drawn
// part by going from View() to frame().instances. Parts are told apart by their positions or by
// their primitive type.
class RenderFrameTest : public EngineFixture {
  protected:
    // The base class is constructed first, so the engine already exists when the renderer is
    // installed into it.
    RenderFrameTest() { renderer = InstallRenderer(*engine); }

    static Camera* AddCamera(Vector3 position, float depth = 0) {
        GameObject* object = GameObject::Create("Camera");
        object->transform()->SetPosition(position);
        Camera* camera = object->AddComponent<Camera>();
        camera->SetDepth(depth);
        return camera;
    }
    // The box has no parent, so the position given here is its world position, which is what the
    // tests compare with an instance's translation.
    static MeshRenderer* AddBox(Vector3 position, Vector3 scale = Vector3::one()) {
        GameObject* box = Part(nullptr, "Box", PrimitiveType::Box, position, scale, Color::red());
        return box->GetComponent<MeshRenderer>();
    }
    // at() throws when fewer cameras were gathered, so a missing view fails the test instead of
    // reading past the end. Tests call this again after each Frame() rather than keeping the
    // reference.
    const CameraView& View(std::size_t i = 0) const { return renderer->frame().cameras.at(i); }

    RenderSystem* renderer = nullptr;
};

TEST_F(RenderFrameTest, OnlyWhatTheCameraCanSeeIsDrawn) {
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 scale;
        bool visible;
    };
    // The boxes are unit cubes before scaling. The wide one is centred at x = 20 and spans x = 5
    // to 35, so only its near edge reaches into view; the last spans z = -1 to 1 and so crosses
    // the near plane. A test of centres alone would get both wrong.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"far to the side", {60, 0, 10}, {1, 1, 1}, false},
        {"beyond the far plane", {0, 0, 1100}, {1, 1, 1}, false},
        {"centre off screen, edge on it", {20, 0, 10}, {30, 1, 1}, true},
        {"closer than the near plane but reaching past it", {0, 0, 0}, {2, 2, 2}, true},
    };
    std::vector<MeshRenderer*> boxes;
    LoadScene([&] {
        AddCamera({0, 0, 0});
        for (const Case& c : cases)
            boxes.push_back(AddBox(c.position, c.scale));
    });
    const auto& frame = renderer->frame();
    // All six boxes are gathered, seen or not: culling shows only in the camera's index lists, not
    // in the instance list.
    ASSERT_EQ(frame.instances.size(), std::size(cases));
    // The opaque lists are kept per primitive type, so the type is the index of the list to
    // search.
    const auto& drawn = View().opaque[static_cast<std::size_t>(PrimitiveType::Box)];
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Instances follow the registry; find this box's instance by its position.
        bool found = false;
        for (std::uint32_t index : drawn) {
            // This match works because no two cases share a position; a new case needs a position
            // of its own.
            if (Vector3::Distance(frame.instances[index].model.translation(), cases[i].position) <
                1e-4f)
                found = true;
        }
        EXPECT_EQ(found, cases[i].visible) << cases[i].what;
    }
}

TEST_F(RenderFrameTest, InactiveDisabledAndInvisibleRenderersAreSkipped) {
    MeshRenderer* hidden = nullptr;
    MeshRenderer* disabled = nullptr;
    MeshRenderer* clear = nullptr;
    GameObject* parent = nullptr;
    LoadScene([&] {
        AddCamera({0, 0, 0});
        AddBox({0, 0, 5});
        hidden = AddBox({1, 0, 5});
        disabled = AddBox({2, 0, 5});
        clear = AddBox({3, 0, 5});
        parent = GameObject::Create("Holder");
        Part(parent->transform(), "Child", PrimitiveType::Sphere, {0, 0, 5}, Vector3::one(),
             Color::white());
    });
    // Four boxes and the sphere under the holder.
    EXPECT_EQ(renderer->frame().instances.size(), 5u);
    hidden->gameObject()->SetActive(false);
    disabled->SetEnabled(false);
    clear->SetColor(Color::clear());
    // Only the parent is switched off; its child must drop out because of it. With the other three
    // changes, the box at x = 0 is the one instance left.
    parent->SetActive(false);
    Frame();
    EXPECT_EQ(renderer->frame().instances.size(), 1u);
    // The child itself was never touched, so switching the parent back on is enough to bring the
    // sphere back.
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(View().opaque[static_cast<std::size_t>(PrimitiveType::Sphere)].size(), 1u);
}

TEST_F(RenderFrameTest, DestroyedRenderersLeaveTheRegistryWhicheverOrderTheyGo) {
    std::vector<MeshRenderer*> boxes;
    LoadScene([&] {
        AddCamera({0, 0, 0});
        for (int i = 0; i < 6; ++i)
            boxes.push_back(AddBox({static_cast<float>(i), 0, 8}));
    });
    // These are a middle, a late and the first entry, destroyed out of creation order, so removing
    // one must not lose or misplace the others.
    Object::Destroy(boxes[1]->gameObject());
    Object::Destroy(boxes[4]->gameObject());
    Object::Destroy(boxes[0]->gameObject());
    // Destroy takes effect at the end of a frame, so the registry is read only after one has run.
    Frame();
    std::vector<MeshRenderer*> all;
    for (MeshRenderer* renderer : MeshRenderer::all())
        all.push_back(renderer);
    ASSERT_EQ(all.size(), 3u);
    // The survivors are looked up one by one because their order in the registry is not part of
    // what is checked.
    for (int kept : {2, 3, 5})
        EXPECT_NE(std::find(all.begin(), all.end(), boxes[kept]), all.end()) << kept;
    // The frame above was still running when the objects went; this one gathers from the registry
    // without them.
    Frame();
    EXPECT_EQ(renderer->frame().instances.size(), 3u);
}

TEST_F(RenderFrameTest, ClonesOfAnInactiveTemplateAreDrawnOnceEachWhileActive) {
    GameObject* model = nullptr;
    LoadScene([&] {
        AddCamera({0, 0, 0});
        model = GameObject::Create("Template");
        Part(model->transform(), "Body", PrimitiveType::Box, {0, 0, 6}, Vector3::one(),
             Color::red());
        Part(model->transform(), "Wheel", PrimitiveType::Cylinder, {0, -1, 6}, Vector3::one(),
             Color::black());
        model->SetActive(false);
    });
    EXPECT_TRUE(renderer->frame().instances.empty());
    std::vector<GameObject*> clones;
    for (int i = 0; i < 3; ++i) {
        clones.push_back(Object::Instantiate(*model));
        // A copy of an inactive template starts inactive too, so each clone has to be switched on.
        clones.back()->SetActive(true);
    }
    Frame();
    // Three clones of two parts each; the template stays inactive and adds nothing.
    EXPECT_EQ(renderer->frame().instances.size(), 6u);
    clones[0]->SetActive(false);
    Object::Destroy(clones[1]);
    Frame(2);  // the destroyed clone goes at the end of the first
    // Clone 0 is inactive and clone 1 is gone, which leaves the two parts of clone 2.
    EXPECT_EQ(renderer->frame().instances.size(), 2u);
    clones[0]->SetActive(true);
    // Child 0 is the body, the first part added to the template, so clone 0 now adds only its
    // wheel: 2 + 1 = 3 instances, two of them cylinders.
    clones[0]->transform()->GetChild(0)->GetComponent<MeshRenderer>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(renderer->frame().instances.size(), 3u);
    EXPECT_EQ(View().opaque[static_cast<std::size_t>(PrimitiveType::Cylinder)].size(), 2u);
    Object::Instantiate(*clones[2]);  // a copy of one that is drawn is drawn too
    Frame();
    EXPECT_EQ(renderer->frame().instances.size(), 5u);
}

TEST_F(RenderFrameTest, ChildPartsAreDrawnWhereTheirTransformsPutThem) {
    GameObject* child = nullptr;
    LoadScene([&] {
        AddCamera({0, 0, 0});
        GameObject* root = GameObject::Create("Car");
        root->transform()->SetPosition({3, 1, 20});
        root->transform()->SetEulerAngles({0, 90, 0});
        // The uneven scale on the root, with the tilt of 30 degrees on the part below it, shears
        // the lamp. A model matrix put together from a separate position, rotation and scale would
        // not match.
        root->transform()->SetLocalScale({2, 1, 1});
        GameObject* middle = GameObject::Create("Body", root->transform());
        middle->transform()->SetLocalPosition({0, 0.5f, 1});
        middle->transform()->SetLocalEulerAngles({0, 0, 30});
        child = Part(middle->transform(), "Lamp", PrimitiveType::Box, {0.4f, 0.2f, 0.7f},
                     {0.3f, 0.3f, 0.3f}, Color::white());
    });
    // The lamp is the only mesh in the scene, so its instance is the first.
    const Matrix4x4& model = renderer->frame().instances.at(0).model;
    const Vector3 expected = child->transform()->position();
    EXPECT_NEAR(model.translation().x, expected.x, 1e-4f);
    EXPECT_NEAR(model.translation().y, expected.y, 1e-4f);
    EXPECT_NEAR(model.translation().z, expected.z, 1e-4f);
    // A corner of the unit box, in the lamp's own space. The centre alone would not show a wrong
    // rotation, scale or shear.
    const Vector3 corner{0.5f, 0.5f, 0.5f};
    const Vector3 drawnCorner = model.MultiplyPoint3x4(corner);
    const Vector3 worldCorner = child->transform()->TransformPoint(corner);
    EXPECT_LT(Vector3::Distance(drawnCorner, worldCorner), 1e-3f);
}

TEST_F(RenderFrameTest, CamerasDrawInDepthOrderThenCreationOrder) {
    Camera *a = nullptr, *b = nullptr, *c = nullptr;
    LoadScene([&] {
        a = AddCamera({1, 0, 0}, 2);
        b = AddCamera({2, 0, 0}, -1);
        c = AddCamera({3, 0, 0}, 2);
    });
    ASSERT_EQ(renderer->frame().cameras.size(), 3u);
    // Each camera has its own x, which tells which one a view came from. Depth -1 comes first,
    // then the two of depth 2 in the order they were made.
    EXPECT_EQ(View(0).position.x, 2);
    EXPECT_EQ(View(1).position.x, 1);
    EXPECT_EQ(View(2).position.x, 3);
    b->SetEnabled(false);
    Frame();
    EXPECT_EQ(renderer->frame().cameras.size(), 2u);
    EXPECT_EQ(Camera::main(), a) << "without a tag, the first camera in drawing order";
    // The tag wins over drawing order, and no frame is run in between: main() has to see it at
    // once.
    c->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), c);
}

TEST_F(RenderFrameTest, SeeThroughPartsComeLastFromFarToNear) {
    LoadScene([&] {
        AddCamera({0, 0, 0});
        // Made neither near to far nor far to near, so the order checked below can only come from
        // sorting.
        for (float z : {10.0f, 30.0f, 20.0f}) {
            AddBox({0, 0, z})->SetColor({1, 1, 1, 0.5f});
        }
        AddBox({0, 0, 40});
    });
    const auto& frame = renderer->frame();
    ASSERT_EQ(View().transparent.size(), 3u);
    // The three see-through boxes and the solid one at z = 40.
    EXPECT_EQ(View().visibleCount(), 4u);
    // Larger than any z here, so the first comparison passes; after that the list must strictly
    // fall: 30, 20, 10. The camera stands at the origin facing +z, so z is the distance.
    float previous = 1e9f;
    for (std::uint32_t index : View().transparent) {
        const float z = frame.instances[index].model.translation().z;
        EXPECT_LT(z, previous);
        previous = z;
    }
}

// Solid parts go to one of three lists, each drawn in turn: plain, painted, then background
// (drawn plain whatever it wears, after what stands in front of it).
TEST_F(RenderFrameTest, SolidPartsAreListedPlainPaintedOrBackground) {
    LoadScene([&] {
        AddCamera({0, 0, 0});
        AddBox({0, 0, 10});
        AddBox({0, 0, 12})->SetSurface({1, 2, 2, false});
        MeshRenderer* ground = AddBox({0, 0, 14});
        ground->SetBackground(true);
        // Background wins over paint: with both set, the box must be in the backdrop list and not
        // in the textured one.
        ground->SetSurface({1, 2, 2, false});
    });
    const auto box = static_cast<std::size_t>(PrimitiveType::Box);
    // Gives -1 unless the list holds exactly one part, so a missing or an extra entry fails the
    // same check as a wrong one.
    const auto z = [&](const std::vector<std::uint32_t>& list) {
        return list.size() == 1 ? renderer->frame().instances[list[0]].model.translation().z : -1;
    };
    EXPECT_EQ(z(View().opaque[box]), 10);
    EXPECT_EQ(z(View().textured[box]), 12);
    EXPECT_EQ(z(View().backdrop[box]), 14);
    EXPECT_EQ(View().visibleCount(), 3u);
}

TEST_F(RenderFrameTest, TheCameraIsDrawnFromItsShakenPose) {
    // The game puts the camera back on the same spot every Update; the shake moves it after.
    class Place : public Behaviour {
      public:
        void Update() override { transform()->SetPosition({0, 3, -8}); }
    };
    CameraShake* shake = nullptr;
    LoadScene([&] {
        Camera* camera = AddCamera({0, 3, -8});
        camera->gameObject()->AddComponent<Place>();
        shake = camera->gameObject()->AddComponent<CameraShake>();
    });
    shake->Play();
    float largest = 0;
    for (int i = 0; i < 10; ++i) {
        Frame();
        const Vector3 drawn = View().position;
        EXPECT_EQ(drawn, shake->transform()->position());
        // One frame's offset may be close to zero, so the largest of the ten is what has to show
        // movement.
        largest = Mathf::Max(largest, Vector3::Distance(drawn, {0, 3, -8}));
        // A view matrix takes its camera's own position to the origin. One built from the pose
        // before the shake would miss by the shake's offset.
        const Vector3 viewOrigin = View().view.MultiplyPoint3x4(drawn);
        EXPECT_LT(viewOrigin.magnitude(), 1e-4f);
    }
    EXPECT_GT(largest, 0.01f) << "the drawn view never moved with the shake";
}

TEST_F(RenderFrameTest, TheOldestEnabledLightIsTheSun) {
    Light *first = nullptr, *second = nullptr;
    LoadScene([&] {
        AddCamera({0, 0, 0});
        GameObject* a = GameObject::Create("Sun");
        a->transform()->SetEulerAngles({90, 0, 0});  // straight down
        first = a->AddComponent<Light>();
        first->SetIntensity(0.5f);
        GameObject* b = GameObject::Create("Moon");
        // Never rotated, so it shines along +z, which tells it from the first light once that one
        // is off.
        second = b->AddComponent<Light>();
    });
    const SunLight& sun = renderer->frame().sun;
    ASSERT_TRUE(sun.present);
    EXPECT_NEAR(sun.direction.y, -1, 1e-4f);
    // The intensity is already multiplied into the gathered colour.
    EXPECT_NEAR(sun.color.r, first->color().r * 0.5f, 1e-5f);
    first->SetEnabled(false);
    Frame();
    EXPECT_NEAR(renderer->frame().sun.direction.z, 1, 1e-4f);
    second->SetEnabled(false);
    Frame();
    EXPECT_FALSE(renderer->frame().sun.present);
}

TEST_F(RenderFrameTest, ShadowsLieOnTheGroundUnderTheirObjectFacingItsHeading) {
    LoadScene([&] {
        AddCamera({0, 5, -10});
        GameObject* car = GameObject::Create("Car");
        car->transform()->SetPosition({2, 1.5f, 12});
        car->transform()->SetEulerAngles({0, 90, 0});
        car->AddComponent<BlobShadow>(Vector2{2, 4})->SetGroundHeight(0.25f);
    });
    const auto& shadows = renderer->frame().shadows;
    ASSERT_EQ(shadows.size(), 1u);
    // x and z come from the car, y from the ground height that was set and not from the car's own
    // 1.5.
    EXPECT_EQ(shadows[0].centre, (Vector3{2, 0.25f, 12}));
    // A turn of 90 degrees about y takes forward from +z to +x. The heading is flat: its x is
    // world x and its y is world z.
    EXPECT_NEAR(shadows[0].heading.x, 1, 1e-5f);
    EXPECT_NEAR(shadows[0].heading.y, 0, 1e-5f);
    EXPECT_EQ(View().shadows.size(), 1u);
}

TEST_F(RenderFrameTest, InstallingTheRendererStartsFromDefaultSettings) {
    // Both values are moved off their defaults first; otherwise the checks would pass even if
    // nothing were reset.
    RenderSettings::current().fog = false;
    RenderSettings::current().fogColor = Color::red();
    auto other = std::make_unique<NullRenderBackend>();
    InstallRenderer(*engine, std::move(other));
    EXPECT_TRUE(RenderSettings::current().fog);
    // Compared with a freshly made RenderSettings, so the test still holds if the default colour
    // changes.
    EXPECT_EQ(RenderSettings::current().fogColor, RenderSettings{}.fogColor);
}

}  // namespace
}  // namespace rd::test
