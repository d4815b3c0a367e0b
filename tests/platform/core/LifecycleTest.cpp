// Lifecycle: the order of hooks for scene objects, objects made and destroyed mid-frame,
// inactive parents, disabled behaviours, quitting.
#include "EngineFixture.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/EngineSystem.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace rd::test {
namespace {

using Lifecycle = EngineFixture;

// Overrides no hook, so its mask must come out as 0.
class Quiet : public Behaviour {};
class OnlyLate : public Behaviour {
  public:
    void LateUpdate() override {}
};
// Declares nothing itself, so a non-zero mask can only come from the LateUpdate it inherits from
// OnlyLate.
class DerivedLate : public OnlyLate {};

// These checks run at compile time, so a wrong mask stops the build before a test can run. Exact
// equality also catches a bit too many.
static_assert(HookMaskOf<Quiet>() == 0, "a behaviour without overrides gets no frame calls");
static_assert(HookMaskOf<OnlyLate>() == kHookLateUpdate);
static_assert(HookMaskOf<DerivedLate>() == kHookLateUpdate, "inherited overrides count");
// Recorder notes Awake, OnEnable, Start and other hooks too, but the mask holds just the three
// that a frame calls repeatedly.
static_assert(HookMaskOf<Recorder>() == (kHookFixedUpdate | kHookUpdate | kHookLateUpdate));

// Each object gets Awake and OnEnable as a pair before the next object wakes, while Start, Update
// and LateUpdate each go through both objects before the next kind begins. Take(true) returns the
// per-frame lines as well and leaves the journal empty for the next check.
TEST_F(Lifecycle, SceneObjectsWakeAfterTheBuildThenStartBeforeTheirFirstUpdate) {
    std::string labelSeenInAwake;
    LoadScene([&] {
        GameObject* parent = GameObject::Create("Parent");
        AddRecorder(parent, "P");
        AddRecorder(GameObject::Create("Child", parent->transform()), "C");
    });
    // LoadScene runs a first frame itself, which is why Update lines appear without a call to
    // Frame(). That frame gathers less than the 0.02 s of a fixed step, so FixedUpdate is missing
    // here and first shows up in the list below.
    EXPECT_EQ(Take(true),
              (Lines{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.Start", "C.Start",
                     "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(true), (Lines{"P.FixedUpdate", "C.FixedUpdate", "P.Update", "C.Update",
                                 "P.LateUpdate", "C.LateUpdate"}));
}

// AddComponent returns before speed is assigned, so this passes only if Awake waits until the
// builder is done. The start value of -1 tells the failures apart: -1 means Awake never ran, 0
// means it ran too early.
TEST_F(Lifecycle, FieldsSetByTheBuilderAreVisibleInAwake) {
    struct Tuned : Behaviour {
        float speed = 0;
        float seenInAwake = -1;
        void Awake() override { seenInAwake = speed; }
    };
    Tuned* tuned = nullptr;
    LoadScene([&] {
        tuned = GameObject::Create("Car")->AddComponent<Tuned>();
        tuned->speed = 3.5f;
    });
    EXPECT_EQ(tuned->seenInAwake, 3.5f);
}

// Outside a scene build nothing holds Awake back: N.Awake and N.OnEnable fall inside the spawner's
// Update, ahead of S.LateUpdate. N gets no LateUpdate in that frame because it has not started
// yet.
TEST_F(Lifecycle, ObjectMadeDuringUpdateWakesAtOnceAndStartsNextFrame) {
    LoadScene([&] {
        Recorder* spawner = AddRecorder(GameObject::Create("Spawner"), "S");
        spawner->onUpdate = [this](Recorder& self) {
            AddRecorder(GameObject::Create("Spawned"), "N");
            // Makes the hook run once. Without it the next frame would spawn a second N, and its
            // Awake and OnEnable would join the N.Start expected below.
            self.onUpdate = nullptr;
        };
    });
    EXPECT_EQ(Take(true), (Lines{"S.Awake", "S.OnEnable", "S.Start", "S.Update", "N.Awake",
                                 "N.OnEnable", "S.LateUpdate"}));
    Frame();
    // Take() without an argument leaves out the FixedUpdate, Update and LateUpdate lines, so S
    // does not appear although it still runs.
    EXPECT_EQ(Take(), (Lines{"N.Start"}));
}

// Template's own active flag is never changed here; the parent's state alone decides whether it
// wakes.
TEST_F(Lifecycle, InactiveParentHoldsBackAwakeUntilActivated) {
    GameObject* parent = nullptr;
    LoadScene([&] {
        parent = GameObject::Create("Holder");
        parent->SetActive(false);
        AddRecorder(GameObject::Create("Template", parent->transform()), "T");
    });
    Frame(3);
    EXPECT_TRUE(Take(true).empty());
    EXPECT_EQ(GameObject::Find("Template"), nullptr);

    parent->SetActive(true);
    // There is no Frame() between SetActive and this check, so both hooks must have run inside the
    // SetActive call. Start still needs the next frame.
    EXPECT_EQ(Take(), (Lines{"T.Awake", "T.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"T.Start"}));

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"T.OnDisable"}));
    Frame();
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"T.OnEnable"})) << "Awake and Start run only once";
}

// Awake depends on the object being active, not on the behaviour being enabled. OnEnable, Start
// and the frame calls wait for SetEnabled(true).
TEST_F(Lifecycle, DisabledBehaviourWakesButDoesNotEnableOrStart) {
    Recorder* recorder = nullptr;
    LoadScene([&] {
        recorder = AddRecorder(GameObject::Create("Object"), "R");
        recorder->SetEnabled(false);
    });
    Frame();
    EXPECT_EQ(Take(true), (Lines{"R.Awake"}));
    recorder->SetEnabled(true);
    EXPECT_EQ(Take(true), (Lines{"R.OnEnable"}));
    Frame();
    // FixedUpdate is absent although frames have gathered time, because the fixed steps of a frame
    // come before its starts and skip behaviours that have not started.
    EXPECT_EQ(Take(true), (Lines{"R.Start", "R.Update", "R.LateUpdate"}));
    recorder->SetEnabled(false);
    Frame();
    // OnDisable ran inside SetEnabled. The frame after it adds nothing, or its lines would follow
    // here.
    EXPECT_EQ(Take(true), (Lines{"R.OnDisable"}));
}

// Destroy only marks the object. Its hooks and the freeing wait for the end of the frame, though
// lookups by name miss it at once.
TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* doomed = nullptr;
    Recorder* killer = nullptr;
    bool aliveLaterInTheFrame = false;
    LoadScene([&] {
        doomed = GameObject::Create("Doomed");
        AddRecorder(doomed, "D");
        AddRecorder(GameObject::Create("DoomedChild", doomed->transform()), "DC");
        killer = AddRecorder(GameObject::Create("Killer"), "K");
    });
    // Throws away the lines from loading, so the later check sees only what the destruction
    // causes.
    Take();
    killer->onUpdate = [&](Recorder& self) {
        Object::Destroy(doomed);
        Object::Destroy(doomed);  // twice is harmless
        aliveLaterInTheFrame = GameObject::Find("Doomed") != nullptr;
        // This also protects the last Frame() of the test: doomed is a raw pointer, and a second
        // run of the hook would pass it to Destroy after the object was freed.
        self.onUpdate = nullptr;
    };
    Ref<GameObject> handle = doomed;
    // Taken before the frame, so it can show that freeing the parent also empties handles to
    // components of its children.
    Ref<Recorder> childRecorder = GameObject::Find("Doomed/DoomedChild")->GetComponent<Recorder>();
    ASSERT_TRUE(handle);
    // Comparing with a count taken here keeps the check independent of how many other objects
    // exist.
    const std::size_t objectsBefore = engine->objects().size();
    Frame();
    EXPECT_EQ(engine->objects().size(), objectsBefore - 2) << "the object and its child are freed";
    EXPECT_FALSE(aliveLaterInTheFrame) << "a destroyed object is no longer found by name";
    // The parent's behaviour gets both of its hooks before the child's does, and OnDisable comes
    // before OnDestroy for each.
    EXPECT_EQ(Take(), (Lines{"D.OnDisable", "D.OnDestroy", "DC.OnDisable", "DC.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(handle.get(), nullptr);
    Object::Destroy(handle.get());  // null after destruction: harmless
    Frame();
}

// Brief is active when its Recorder is added, so it wakes and enables at once, and therefore still
// gets the matching OnDisable and OnDestroy. Start would only come in the next frame, when it is
// already gone.
TEST_F(Lifecycle, DestroyedBeforeStartNeverStarts) {
    LoadScene([&] {
        Recorder* spawner = AddRecorder(GameObject::Create("Spawner"), "S");
        spawner->onUpdate = [this](Recorder& self) {
            GameObject* brief = GameObject::Create("Brief");
            AddRecorder(brief, "B");
            Object::Destroy(brief);
            self.onUpdate = nullptr;
        };
    });
    Frame(2);
    EXPECT_EQ(Take(), (Lines{"S.Awake", "S.OnEnable", "S.Start", "B.Awake", "B.OnEnable",
                             "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
    Recorder* recorder = nullptr;
    GameObject* object = nullptr;
    LoadScene([&] {
        object = GameObject::Create("Object");
        recorder = AddRecorder(object, "R");
    });
    Take();
    Object::Destroy(recorder);
    Frame();
    EXPECT_EQ(Take(), (Lines{"R.OnDisable", "R.OnDestroy"}));
    Frame();
    // The per-frame lines are included here, so an empty list proves that the removed behaviour is
    // no longer called.
    EXPECT_EQ(Take(true), Lines{});
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("Object"), object);
}

TEST_F(Lifecycle, HooksMayReshapeTheHierarchyWhileItIsWalked) {
    // Every Update destroys a neighbour, re-parents another and makes a new object.
    std::vector<Ref<GameObject>> cars;
    LoadScene([&] {
        for (int i = 0; i < 20; ++i) {
            GameObject* car = GameObject::Create("Car" + std::to_string(i));
            cars.push_back(car);
            Recorder* r = AddRecorder(car, "C" + std::to_string(i));
            // i is captured by value because the loop variable is gone by the time the frames call
            // this hook; cars outlives the hook's use and is captured by reference.
            r->onUpdate = [&, i](Recorder&) {
                // Indices wrap around the 20 cars: for i = 19, car(i + 1) is cars[0]. The entries
                // are Refs, so a car freed in an earlier frame reads as empty instead of dangling.
                auto car = [&](int k) { return cars[static_cast<std::size_t>(k) % cars.size()]; };
                Object::Destroy(car(i + 1).get());
                if (car(i + 3) && car(i)) car(i + 3)->transform()->SetParent(car(i)->transform());
                AddRecorder(GameObject::Create("Spawn"), "X");
                if (car(i + 5)) car(i + 5)->SetActive(false);
            };
        }
    });
    Frame(3);
    EXPECT_TRUE(engine->objects().size() > 0);
    // The exact survivors are not fixed here. The rule checked is that, once a frame is over, the
    // engine's list holds no destroyed object.
    for (const auto& object : engine->objects())
        EXPECT_TRUE(object->alive());
}

// An engine system that notes its hooks in the journal, as a physics or audio system runs.
class SystemRecorder : public EngineSystem {
  public:
    // Writes to the same journal as the Recorders, so the order of lines shows how system hooks
    // and behaviour hooks interleave.
    explicit SystemRecorder(std::vector<std::string>* journal) : journal_(journal) {}
    void BeginFrame() override { journal_->push_back("System.BeginFrame"); }
    void FixedStep() override { journal_->push_back("System.FixedStep"); }
    void Present() override { journal_->push_back("System.Present"); }
    void EndFrame() override { journal_->push_back("System.EndFrame"); }

  private:
    // Borrowed, not owned: the vector must outlive the calls the engine makes to this system.
    std::vector<std::string>* journal_;
};

// The line is taken by value so that the coroutine keeps its own copy; a reference to the caller's
// temporary string would dangle after the first wait. The loop has no end of its own, and waiting
// comes first, so nothing is noted before the first resumption.
Routine NoteEveryFrame(std::vector<std::string>* journal, std::string line) {
    for (;;) {
        co_await NextFrame{};
        journal->push_back(line);
    }
}

TEST_F(Lifecycle, AWholeFrameRunsItsStepsInTheDocumentedOrder) {
    engine->AddSystem(std::make_unique<SystemRecorder>(&journal));
    Recorder* runner = nullptr;
    LoadScene([&] { runner = AddRecorder(GameObject::Create("Runner"), "R"); });
    runner->StartCoroutine(NoteEveryFrame(&journal, "R.Routine"));
    Frame();  // 1/30 s gathered so far: one fixed step taken, 1/75 s left over
    AddRecorder(GameObject::Create("Late"), "L");  // wakes now, starts in the next frame
    journal.clear();
    // The 1/75 s left over plus 0.04 s makes about 0.0533 s: two steps of 0.02 s, with about
    // 0.0133 s left again.
    engine->RunFrame(0.04);  // two fixed steps of 0.02 due
    // Late takes part in neither fixed step since its Start comes after them. Coroutines resume
    // between the last Update and the first LateUpdate.
    EXPECT_EQ(journal,
              (Lines{"System.BeginFrame", "R.FixedUpdate", "System.FixedStep", "R.FixedUpdate",
                     "System.FixedStep", "L.Start", "R.Update", "L.Update", "R.Routine",
                     "R.LateUpdate", "L.LateUpdate", "System.Present", "System.EndFrame"}));
    journal.clear();
    runner->onUpdate = [&](Recorder& self) {
        Object::Destroy(GameObject::Find("Late"));
        self.onUpdate = nullptr;
    };
    // About 0.0133 s plus 0.005 s is 0.0183 s.
    engine->RunFrame(0.005);  // no fixed step due: under 0.02 gathered
    // Late is destroyed during R.Update yet still gets its Update and LateUpdate. Its closing
    // hooks come after Present and before EndFrame.
    EXPECT_EQ(journal, (Lines{"System.BeginFrame", "R.Update", "L.Update", "R.Routine",
                              "R.LateUpdate", "L.LateUpdate", "System.Present", "L.OnDisable",
                              "L.OnDestroy", "System.EndFrame"}));
}

// Q asks to quit in the frame that LoadScene runs. The LateUpdates still follow, and the quit
// hooks come last, in creation order.
TEST_F(Lifecycle, QuitCompletesTheFrameThenCallsEveryQuitHook) {
    LoadScene([&] {
        AddRecorder(GameObject::Create("A"), "A");
        GameObject* hidden = GameObject::Create("Hidden");
        AddRecorder(hidden, "H");
        Recorder* quitter = AddRecorder(GameObject::Create("Q"), "Q");
        quitter->onUpdate = [](Recorder&) { Application::Quit(); };
    });
    EXPECT_EQ(Take(true),
              (Lines{"A.Awake", "A.OnEnable", "H.Awake", "H.OnEnable", "Q.Awake", "Q.OnEnable",
                     "A.Start", "H.Start", "Q.Start", "A.Update", "H.Update", "Q.Update",
                     "A.LateUpdate", "H.LateUpdate", "Q.LateUpdate", "A.OnApplicationQuit",
                     "H.OnApplicationQuit", "Q.OnApplicationQuit"}));
    EXPECT_TRUE(engine->finished());
}

// The window's focus reaches the active behaviours once, at the start of the next frame (after
// a scene switch, before the fixed steps); a change undone before then is no change.
TEST_F(Lifecycle, AFocusChangeIsToldToActiveBehavioursAtTheStartOfTheNextFrame) {
    LoadScene([&] {
        AddRecorder(GameObject::Create("A"), "A");
        GameObject* hidden = GameObject::Create("Hidden");
        AddRecorder(hidden, "H");
        // H must stay out of every list below: its object is inactive, so it gets neither focus
        // calls nor frame calls.
        hidden->SetActive(false);
    });
    Frame();
    journal.clear();
    engine->SetApplicationFocus(false);
    EXPECT_TRUE(journal.empty()) << "nothing is told between frames";
    // About 0.0133 s left over plus 0.02 s gives exactly one fixed step, which places the focus
    // line ahead of FixedUpdate.
    engine->RunFrame(0.02);
    EXPECT_EQ(journal,
              (Lines{"A.OnApplicationFocus(false)", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    journal.clear();
    Frame();
    EXPECT_TRUE(Take().empty()) << "told once only";
    engine->SetApplicationFocus(true);
    // False is what the behaviours were last told, so after these two calls there is no difference
    // to report.
    engine->SetApplicationFocus(false);
    Frame();
    EXPECT_TRUE(Take().empty()) << "lost and regained between frames: no change";
    engine->SetApplicationFocus(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"A.OnApplicationFocus(true)"}));
}

}  // namespace
}  // namespace rd::test
