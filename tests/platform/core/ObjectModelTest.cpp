// Object model: lookup by name and path, children by index, copies, poses, handles.
#include "EngineFixture.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Mathf.hpp"

namespace rd::test {
namespace {

using ObjectModel = EngineFixture;

// Compares each component with a tolerance, since rotations leave rounding errors. Floats near 300
// are about 0.00003 apart, so 1e-4 still leaves room there.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// value shows whether fields are copied, and awakeCount tells a component that never woke from one
// that woke once or more.
class Speed : public Behaviour {
  public:
    float value = 0;
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

// A bare name is found at any depth, and a leading slash on a path makes no difference here. Inner
// is active by its own flag but lies under an inactive parent, so GameObject::Find misses it too.
TEST_F(ObjectModel, FindSeesActiveObjectsOnlyAndFollowsPaths) {
    LoadScene([] {
        GameObject* menu = GameObject::Create("Menu");
        GameObject::Create("setScr", menu->transform());
        GameObject* hidden = GameObject::Create("Hidden", menu->transform());
        hidden->SetActive(false);
        GameObject::Create("Inner", hidden->transform());
    });
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    EXPECT_NE(GameObject::Find("setScr"), nullptr);
    EXPECT_EQ(GameObject::Find("Menu/setScr"), GameObject::Find("setScr"));
    EXPECT_EQ(GameObject::Find("/Menu/setScr"), GameObject::Find("setScr"));
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Menu/Hidden/Inner"), nullptr);
    EXPECT_EQ(GameObject::Find("Missing"), nullptr);
    EXPECT_EQ(GameObject::Find("Menu/Missing"), nullptr);
    // Transform::Find walks names whatever their activity, as scene code addresses templates.
    Transform* menu = GameObject::Find("Menu")->transform();
    ASSERT_NE(menu->Find("Hidden/Inner"), nullptr);
    EXPECT_EQ(menu->Find("Hidden/Nope"), nullptr);
    EXPECT_EQ(menu->Find(""), nullptr);
}

TEST_F(ObjectModel, ChildrenKeepCreationOrderAndBadIndicesGiveNullWithAWarning) {
    GameObject* panel = nullptr;
    LoadScene([&] {
        panel = GameObject::Create("Panel");
        for (const char* name : {"Title", "Ok", "Cancel"}) {
            GameObject::Create(name, panel->transform());
        }
    });
    ASSERT_EQ(panel->transform()->childCount(), 3);
    EXPECT_EQ(panel->transform()->GetChild(0)->name(), "Title");
    EXPECT_EQ(panel->transform()->GetChild(2)->name(), "Cancel");
    // Cleared first, so the warning found below must come from the two bad calls.
    Debug::ClearCapture();
    EXPECT_EQ(panel->transform()->GetChild(3), nullptr);
    EXPECT_EQ(panel->transform()->GetChild(-1), nullptr);
    EXPECT_TRUE(Debug::Captured("out of range"));

    // Moving Cancel to the front shifts the others back by one: Cancel, Title, Ok.
    panel->transform()->GetChild(2)->SetSiblingIndex(0);
    EXPECT_EQ(panel->transform()->GetChild(0)->name(), "Cancel");
    EXPECT_EQ(panel->transform()->GetChild(1)->GetSiblingIndex(), 1);
}

// The template sits under an inactive holder, so it never wakes, while its copy gets no parent and
// wakes inside Instantiate. Only the top object's name gains "(Clone)"; the children keep theirs,
// along with their order and local positions.
TEST_F(ObjectModel, InstantiateCopiesComponentsAndChildrenInOrderAndWakesTheCopy) {
    GameObject* prefab = nullptr;
    LoadScene([&] {
        GameObject* holder = GameObject::Create("Templates");
        holder->SetActive(false);
        prefab = GameObject::Create("Van", holder->transform());
        prefab->SetTag("Opp");
        prefab->AddComponent<Speed>()->value = 0.4f;
        GameObject* body = GameObject::Create("Body", prefab->transform());
        body->transform()->SetLocalPosition({0, 1, 2});
        GameObject::Create("Lights", body->transform());
        GameObject::Create("Wheels", prefab->transform());
    });
    GameObject* copy = Object::Instantiate(*prefab, Vector3{5.85f, 0, 300}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Van(Clone)");
    EXPECT_EQ(copy->tag(), "Opp");
    EXPECT_TRUE(copy->activeInHierarchy())
        << "a top-level copy of a template under an inactive holder";
    Speed* speed = copy->GetComponent<Speed>();
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->value, 0.4f);
    EXPECT_EQ(speed->awakeCount, 1) << "the copy's Awake runs at once";
    EXPECT_EQ(prefab->GetComponent<Speed>()->awakeCount, 0) << "the template never woke";
    ASSERT_EQ(copy->transform()->childCount(), 2);
    EXPECT_EQ(copy->transform()->GetChild(0)->name(), "Body");
    EXPECT_EQ(copy->transform()->GetChild(1)->name(), "Wheels");
    EXPECT_EQ(copy->transform()->GetChild(0)->GetChild(0)->name(), "Lights");
    // Body's local (0, 1, 2) is added to the copy's position: 0 + 1 = 1 and 300 + 2 = 302.
    ExpectNear(copy->transform()->GetChild(0)->position(), {5.85f, 1, 302});
    // The template carries the same tag but is inactive, so just the copy is counted.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Opp").size(), 1u);

    // Editing the copy leaves the template alone.
    speed->value = 1;
    EXPECT_EQ(prefab->GetComponent<Speed>()->value, 0.4f);

    // This form takes a parent instead of a pose. The first copy is the only object of that name
    // when the argument is evaluated.
    GameObject* under = Object::Instantiate(*prefab, GameObject::Find("Van(Clone)")->transform());
    EXPECT_EQ(under->transform()->parent(), copy->transform());
}

TEST_F(ObjectModel, WorldPoseFollowsParentRotationAndScale) {
    GameObject* car = nullptr;
    GameObject* light = nullptr;
    LoadScene([&] {
        car = GameObject::Create("Car");
        light = GameObject::Create("Light", car->transform());
    });
    car->transform()->SetPosition({10, 0, 100});
    car->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    car->transform()->SetLocalScale({2, 2, 2});
    light->transform()->SetLocalPosition({0, 1, 1});  // one unit ahead of the car's centre

    // Local (0, 1, 1) is scaled to (0, 2, 2), turned to (2, 2, 0) and added to (10, 0, 100).
    ExpectNear(light->transform()->position(), {12, 2, 100});  // ahead is +x after turning right
    ExpectNear(light->transform()->forward(), Vector3::right());
    ExpectNear(light->transform()->lossyScale(), {2, 2, 2});
    ExpectNear(car->transform()->InverseTransformPoint({12, 2, 100}), {0, 1, 1});

    light->transform()->SetPosition({10, 0, 104});
    // The way back: the world offset (0, 0, 4) turns into (-4, 0, 0) and is divided by the scale
    // of 2.
    ExpectNear(light->transform()->localPosition(), {-2, 0, 0});

    car->transform()->Translate({0, 0, 1});  // along its own forward, now +x
    // The step is 1, not 2: Translate follows the object's rotation but not its scale.
    ExpectNear(car->transform()->position(), {11, 0, 100});
    car->transform()->Translate({0, 0, 1}, Space::World);
    ExpectNear(car->transform()->position(), {11, 0, 101});
}

// By default the world pose is kept and the local one recomputed; passing false keeps the local
// pose and lets the world one change.
TEST_F(ObjectModel, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    LoadScene([&] {
        a = GameObject::Create("A");
        b = GameObject::Create("B");
    });
    a->transform()->SetPosition({0, 0, 60});
    a->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    b->transform()->SetPosition({1, 0, 0});

    b->transform()->SetParent(a->transform());
    ExpectNear(b->transform()->position(), {1, 0, 0});
    // The offset from A is (1, 0, -60), and undoing A's half turn flips x and z.
    ExpectNear(b->transform()->localPosition(), {-1, 0, 60});

    b->transform()->SetParent(nullptr, false);
    // Without a parent the kept local pose is read as the world pose.
    ExpectNear(b->transform()->position(), {-1, 0, 60});
    b->transform()->SetParent(a->transform(), false);
    // Under A again, (-1, 0, 60) turns into (1, 0, -60), and adding A's z of 60 gives (1, 0, 0).
    ExpectNear(b->transform()->position(), {1, 0, 0});

    Debug::ClearCapture();
    a->transform()->SetParent(b->transform());  // would make a loop
    // The refused call changes nothing: A stays at the top level, and a warning is logged.
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(Debug::Captured("descendant"));
}

// Only the effective state changes with the parent; the box's own flag stays true, which is why
// moving it out enables it again. Both hooks run inside SetParent, without a frame in between.
TEST_F(ObjectModel, ReparentingUnderAnInactiveObjectDisablesAndBackEnables) {
    GameObject* box = nullptr;
    GameObject* shelf = nullptr;
    LoadScene([&] {
        shelf = GameObject::Create("Shelf");
        shelf->SetActive(false);
        box = GameObject::Create("Box");
        AddRecorder(box, "B");
    });
    Take();
    box->transform()->SetParent(shelf->transform());
    EXPECT_FALSE(box->activeInHierarchy());
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(Take(), (Lines{"B.OnDisable"}));
    box->transform()->SetParent(nullptr);
    EXPECT_EQ(Take(), (Lines{"B.OnEnable"}));
}

// These lookups begin with the object itself: Leaf finds its own 3, while Mid has no Speed and
// goes on up to Root's 1.
TEST_F(ObjectModel, ComponentLookupsInChildrenAndParents) {
    GameObject* root = nullptr;
    GameObject* leaf = nullptr;
    LoadScene([&] {
        root = GameObject::Create("Root");
        root->AddComponent<Speed>()->value = 1;
        GameObject* mid = GameObject::Create("Mid", root->transform());
        leaf = GameObject::Create("Leaf", mid->transform());
        leaf->AddComponent<Speed>()->value = 3;
        GameObject* off = GameObject::Create("Off", root->transform());
        off->SetActive(false);
        off->AddComponent<Speed>()->value = 2;
    });
    EXPECT_EQ(leaf->GetComponentInParent<Speed>()->value, 3);
    EXPECT_EQ(leaf->transform()->parent()->GetComponentInParent<Speed>()->value, 1);
    EXPECT_EQ(root->transform()->GetChild(0)->GetComponentInChildren<Speed>()->value, 3);
    // Root and Leaf count, but Off is inactive and is included only when true is passed.
    EXPECT_EQ(root->GetComponentsInChildren<Speed>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Speed>(true).size(), 3u);
    EXPECT_EQ(root->GetComponent<Transform>(), root->transform());
    EXPECT_EQ(leaf->GetComponent<Recorder>(), nullptr);
}

// Types that nothing derives from are looked up by their kind instead of a dynamic_cast.
class Plate final : public Component {
  public:
    int number = 0;
};
// Never added to an object, so looking for it must fail even though Car holds another final type.
class Badge final : public Component {};

TEST_F(ObjectModel, FinalComponentTypesAreFoundOnCopiesTooAndNotOnceDestroyed) {
    GameObject* car = nullptr;
    LoadScene([&] {
        car = GameObject::Create("Car");
        car->AddComponent<Speed>();
        car->AddComponent<Plate>()->number = 7;
    });
    EXPECT_EQ(car->GetComponent<Badge>(), nullptr) << "another final type";
    ASSERT_NE(car->GetComponent<Plate>(), nullptr);
    // Speed is not final, so this covers the other way of looking up, on the same object.
    EXPECT_NE(car->GetComponent<Speed>(), nullptr) << "a type with none of its own";
    GameObject* copy = Object::Instantiate(*car);
    Plate* plate = copy->GetComponent<Plate>();
    ASSERT_NE(plate, nullptr) << "the copy's plate keeps its kind";
    EXPECT_NE(plate, car->GetComponent<Plate>());
    EXPECT_EQ(plate->number, 7);
    EXPECT_EQ(copy->GetComponents<Plate>().size(), 1u);
    Object::Destroy(plate);
    // GetComponent stops returning a destroyed component at once, although it is freed only when
    // the frame ends.
    EXPECT_EQ(copy->GetComponent<Plate>(), nullptr) << "going at the end of the frame";
    Frame();
    EXPECT_EQ(copy->GetComponent<Plate>(), nullptr);
    EXPECT_NE(car->GetComponent<Plate>(), nullptr);
}

// A Ref follows the memory, not the mark: it stays set after Destroy and empties once the frame
// has freed the object.
TEST_F(ObjectModel, RefsOutliveTheirObjectsSafely) {
    Ref<GameObject> ref;
    Ref<Speed> speedRef;
    EXPECT_FALSE(ref);
    LoadScene([&] {
        GameObject* object = GameObject::Create("Short");
        speedRef = object->AddComponent<Speed>();
        ref = object;
    });
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->name(), "Short");
    Object::Destroy(ref.get());
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    Frame();
    EXPECT_FALSE(ref);
    // Only the object was destroyed, yet the handle to its component empties with it.
    EXPECT_FALSE(speedRef);
    // An emptied Ref compares equal to one that was never set.
    EXPECT_EQ(ref, Ref<GameObject>{});
}

}  // namespace
}  // namespace rd::test
