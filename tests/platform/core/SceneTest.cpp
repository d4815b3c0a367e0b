// Scenes: loading at the next frame, unknown names, keeping objects, the held-back async load.
#include "EngineFixture.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace rd::test {
namespace {

using Scenes = EngineFixture;

// Checks how SceneManager changes scenes: a load names a registered builder, stays pending, and
// takes effect in a later Frame, when the old scene's objects are destroyed and the builder makes
// the new ones. The tests look up objects by name and compare the recorded lifecycle events, which
// Take hands over and clears, so it is called before the step under test. Ref shows whether an
// object survived. Waiter counts the frames in which its routine resumes, as proof that the
// current scene keeps running while an async load is held back.
class Waiter : public Behaviour {
  public:
    int resumed = 0;
    Routine Tick() {
        // The loop has no exit; the routine ends along with its owner.
        for (;;) {
            co_await NextFrame{};
            ++resumed;
        }
    }
    void Start() override { StartCoroutine(Tick()); }
};

TEST_F(Scenes, LoadSwitchesAtTheNextFrameAndDestroysTheOldScene) {
    SceneManager::Register("Menu", [this] { AddRecorder(GameObject::Create("MenuThing"), "M"); });
    LoadScene([this] { AddRecorder(GameObject::Create("First"), "F"); });
    // Drops the events from building the first scene, so the comparison below starts at the
    // switch.
    Take();
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_NE(GameObject::Find("First"), nullptr) << "nothing changes before the next frame";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Test");
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_EQ(GameObject::Find("First"), nullptr);
    // The order matters: the old scene is fully torn down before the first Awake of the new one.
    EXPECT_EQ(Take(), (Lines{"F.OnDisable", "F.OnDestroy", "M.Awake", "M.OnEnable", "M.Start"}));
}

TEST_F(Scenes, AnUnknownSceneIsLoggedAndChangesNothing) {
    LoadScene([] { GameObject::Create("Stays"); });
    Debug::ClearCapture();
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // The two calls report failure differently: false from the plain load, a null operation from
    // the async one.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(Debug::Captured("Nowhere"));
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Test");
    EXPECT_NE(GameObject::Find("Stays"), nullptr);
}

TEST_F(Scenes, KeptObjectsSurviveALoadAndChildrenCannotBeKeptAlone) {
    SceneManager::Register("Next", [] { GameObject::Create("NextThing"); });
    // A Ref turns false once its object is destroyed, so it can still be tested after the load,
    // where a raw pointer would dangle.
    Ref<GameObject> music;
    Ref<GameObject> child;
    LoadScene([&] {
        music = GameObject::Create("Music");
        AddRecorder(music.get(), "Music");
        GameObject::Create("Track", music->transform());
        GameObject* parent = GameObject::Create("Parent");
        child = GameObject::Create("Child", parent->transform());
    });
    Object::DontDestroyOnLoad(music.get());
    Debug::ClearCapture();
    // Child has a parent, so the request is refused with a message that mentions the root, and
    // Child goes down with the old scene.
    Object::DontDestroyOnLoad(child.get());
    EXPECT_TRUE(Debug::Captured("root"));
    Take();
    SceneManager::LoadScene("Next");
    Frame();
    EXPECT_TRUE(music);
    // Track was never marked itself; it survives as a child of the kept Music.
    EXPECT_NE(GameObject::Find("Music/Track"), nullptr);
    EXPECT_FALSE(child);
    EXPECT_NE(GameObject::Find("NextThing"), nullptr);
    EXPECT_EQ(Take(), Lines{}) << "a kept object is neither disabled nor woken again";
}

TEST_F(Scenes, AsyncLoadIsHeldBackWhileActivationIsNotAllowed) {
    SceneManager::Register("GamePlay", [] { GameObject::Create("Road"); });
    Waiter* waiter = nullptr;
    LoadScene([&] { waiter = GameObject::Create("Loader")->AddComponent<Waiter>(); });
    auto operation = SceneManager::LoadSceneAsync("GamePlay");
    ASSERT_NE(operation, nullptr);
    // Set before any frame runs, so the load is held back from the start.
    operation->allowSceneActivation = false;
    Frame(10);
    EXPECT_FALSE(operation->isDone());
    // A held load reports 0.9, not 1, so code that waits for full progress before allowing
    // activation would never go on.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Test");
    // Start already ran in the loading frame and left the routine waiting, so ten frames give
    // exactly ten resumes.
    EXPECT_EQ(waiter->resumed, 10) << "the current scene and its routines keep running";

    operation->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GamePlay");
    EXPECT_NE(GameObject::Find("Road"), nullptr);
    EXPECT_EQ(GameObject::Find("Loader"), nullptr);
}

TEST_F(Scenes, ALaterLoadReplacesAPendingOne) {
    SceneManager::Register("A", [] { GameObject::Create("InA"); });
    SceneManager::Register("B", [] { GameObject::Create("InB"); });
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B");
    // Both requests fall before the same frame, and the later one decides which scene is built.
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    EXPECT_EQ(GameObject::Find("InA"), nullptr);
}

}  // namespace
}  // namespace rd::test
