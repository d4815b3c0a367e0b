// Engine: the frame loop, object lifetime, activation, scene switches and quitting.
#include "platform/core/Engine.hpp"

#include <algorithm>
#include <cassert>

#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"

namespace rd {

namespace {

// Pre-order list of a subtree, taken before hooks run so that changes they make to the
// hierarchy cannot disturb the walk.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    // A parent is listed before its children, so loops over this list run the parent's hooks
    // first.
    out.push_back(&root);
    for (Transform* child : root.transform()->children())
        CollectTree(*child->gameObject(), out);
}

// Gives null for a component that is not a Behaviour; callers use that to skip parts that have no
// hooks.
Behaviour* AsBehaviour(Component* component) {
    return dynamic_cast<Behaviour*>(component);
}

}  // namespace

Engine::Engine(std::uint32_t seed) {
    assert(!current_ && "only one engine at a time");
    current_ = this;
    Time::deltaTime_ = Time::unscaledDeltaTime_ = 0;
    Time::timeScale_ = 1;
    Time::fixedDeltaTime_ = 0.02f;
    Time::time_ = Time::unscaledTime_ = Time::unscaledDeltaSeconds_ = 0;
    Time::frameCount_ = 0;
    Time::inFixedStep_ = false;
    Application::quitRequested_ = false;
    Application::targetFrameRate_ = -1;
    Application::vSyncCount_ = 0;
    Screen::sleepTimeout_ = SleepTimeout::SystemSetting;
    Random::InitState(seed);
    activeScene_ = std::make_unique<Scene>("Untitled");
    // UnloadScene is called with the active scene alone, so objects moved to this one outlive a
    // scene switch. Both scenes must exist before the first CreateObject, which reads
    // activeScene_.
    keptScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
    // Everything still alive gets its OnDisable and OnDestroy, as at the end of a scene.
    std::vector<GameObject*> roots;
    // Roots are enough, since DestroyTree takes the whole subtree. They are gathered first because
    // OnDestroy hooks may change objects_ during the walk.
    for (const auto& object : objects_) {
        if (!object->transform()->parent()) roots.push_back(object.get());
    }
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots)
        DestroyTree(*root, doomed);
    // Objects go before the systems, and current_ is cleared last, so code run by their
    // destruction can still reach the engine.
    objects_.clear();
    systems_.clear();
    current_ = nullptr;
}

Engine& Engine::current() {
    assert(current_ && "no engine is running");
    return *current_;
}

void Engine::RunFrame(double unscaledSeconds, FrameDrawing drawing) {
    drawing_ = drawing;
    for (auto& system : systems_)
        system->BeginFrame();
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = static_cast<float>(unscaledSeconds);
    Time::unscaledDeltaSeconds_ = unscaledSeconds;
    // Only the scaled clock is capped. A long stall advances unscaledTime_ in full, while
    // deltaTime_ stops at kMaximumDeltaTime times the scale, which also bounds how many fixed
    // steps the frame can add.
    Time::deltaTime_ =
        std::min(static_cast<float>(unscaledSeconds), Time::kMaximumDeltaTime) * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    Time::unscaledTime_ += unscaledSeconds;

    SwitchSceneIfDue();
    TellFocusIfChanged();
    RunFixedSteps();
    RunStarts();
    updates_.Each([](Behaviour* b) { b->Update(); });
    routines_.ResumeReady();
    lateUpdates_.Each([](Behaviour* b) { b->LateUpdate(); });
    for (auto& system : systems_)
        system->Present();
    // Destroys wait until here so that raw pointers held by the hook lists and queues stay usable
    // through the frame. An object destroyed in Update is therefore still allocated during
    // LateUpdate and Present.
    ProcessDestroys();
    for (auto& system : systems_)
        system->EndFrame();
    Debug::Flush();

    // The quit request is honoured after a complete frame, and finished_ keeps the quit hooks from
    // running again if RunFrame is called once more.
    if (Application::quitRequested_ && !finished_) {
        RunQuitHooks();
        finished_ = true;
    }
}

void Engine::RunFixedSteps() {
    // A small tolerance so that sums of float frame times do not drop a due step.
    constexpr double kSlack = 1e-7;
    // The remainder carries over between frames. With a step of 0.02, a frame of 0.05 runs two
    // steps and leaves about 0.01; a following frame of 0.03 brings it to 0.04 and runs two more.
    fixedAccumulator_ += Time::deltaTime_;
    // Read once per frame, so a FixedUpdate that changes the step length affects the next frame,
    // not this loop.
    const double step = Time::fixedDeltaTime_;
    while (fixedAccumulator_ + kSlack >= step) {
        // The slack can let this go very slightly below zero; the debt is repaid by the next
        // frame's time.
        fixedAccumulator_ -= step;
        Time::inFixedStep_ = true;
        fixedUpdates_.Each([](Behaviour* b) { b->FixedUpdate(); });
        for (auto& system : systems_)
            system->FixedStep();
        Time::inFixedStep_ = false;
    }
}

void Engine::RunStarts() {
    // Behaviours queued while these Start calls run wait for the next frame.
    std::vector<Behaviour*> due;
    // The swap leaves startQueue_ empty for newcomers and keeps this loop's list from growing or
    // moving under it.
    due.swap(startQueue_);
    for (Behaviour* b : due) {
        b->startQueued_ = false;
        // A behaviour disabled while it waited is dropped here. Its startQueued_ flag is already
        // cleared, so the next Enable can queue it again.
        if (b->started_ || !b->onEnableCalled_) continue;
        b->started_ = true;
        b->Start();
        if (!b->onEnableCalled_) continue;  // Start disabled it
        // Joining the lists after Start means that no update hook comes before it. Update and
        // LateUpdate follow in this same frame, but FixedUpdate waits for a later one because the
        // fixed steps have already run.
        if (b->hooks_ & kHookFixedUpdate) fixedUpdates_.Add(b, b->order_);
        if (b->hooks_ & kHookUpdate) updates_.Add(b, b->order_);
        if (b->hooks_ & kHookLateUpdate) lateUpdates_.Add(b, b->order_);
    }
}

void Engine::RunQuitHooks() {
    // Listed before any hook runs, since a hook may create objects and so reallocate objects_.
    // Disabled behaviours are included as long as their Awake has run.
    std::vector<Behaviour*> all;
    for (const auto& object : objects_) {
        for (const auto& component : object->components_) {
            Behaviour* b = AsBehaviour(component.get());
            if (b && b->awoken_) all.push_back(b);
        }
    }
    for (Behaviour* b : all)
        b->OnApplicationQuit();
    for (auto& system : systems_)
        system->Quit();
}

void Engine::SetApplicationFocus(bool focused) {
    // Just records the state. TellFocusIfChanged compares it with focusTold_ at the next frame, so
    // losing and regaining focus in between calls no hook.
    focused_ = focused;
}

void Engine::TellFocusIfChanged() {
    if (focused_ == focusTold_) return;
    focusTold_ = focused_;
    // Listed first: a hook may create, destroy or deactivate objects.
    std::vector<Behaviour*> listening;
    for (const auto& object : objects_) {
        for (const auto& component : object->components_) {
            Behaviour* b = AsBehaviour(component.get());
            if (b && b->onEnableCalled_) listening.push_back(b);
        }
    }
    for (Behaviour* b : listening) {
        // Checked again because an earlier hook in this loop may have disabled this behaviour. The
        // pointer itself is still valid, as RequestDestroy only queues.
        if (b->onEnableCalled_) b->OnApplicationFocus(focused_);
    }
}

// ---- creation and copies ---------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object{new GameObject(std::move(name))};
    GameObject* raw = object.get();
    // The active scene is the default; a live parent overrides it below, so a child of a kept
    // object is kept too.
    raw->scene_ = activeScene_.get();
    objects_.push_back(std::move(object));
    if (parent && !parent->gameObject()->alive()) {
        Debug::LogWarning("'", raw->name_,
                          "' was created at the top: its parent is being destroyed");
        parent = nullptr;
    }
    if (parent) {
        // Both directions of the link are set by hand and must agree. No activation hooks run
        // here; the new object simply takes over its parent's active state.
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
        raw->scene_ = parent->gameObject()->scene_;
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    }
    return raw;
}

GameObject* Engine::CloneObject(const GameObject& original, Transform* parent) {
    if (!original.alive()) return nullptr;
    ++buildDepth_;  // the copy is complete before any of its hooks run
    // The lambda receives itself as a parameter so that it can recurse into the children.
    auto copyTree = [&](auto& self, const GameObject& from, Transform* under) -> GameObject* {
        GameObject* to = CreateObject(from.name_, under);
        to->tag_ = from.tag_;
        to->activeSelf_ = from.activeSelf_;
        to->transform_.localPosition_ = from.transform_.localPosition_;
        to->transform_.localRotation_ = from.transform_.localRotation_;
        to->transform_.localScale_ = from.transform_.localScale_;
        for (const auto& component : from.components_) {
            if (component->destroyPending_) continue;
            // A component without a cloner costs the copy that one component, not the whole clone.
            if (!component->cloner_) {
                Debug::LogError("Instantiate: a component of '", from.name_,
                                "' cannot be copied and was left out");
                continue;
            }
            const Behaviour* b = AsBehaviour(component.get());
            to->Attach(component->cloner_(*component), component->cloner_, b ? b->hooks_ : 0,
                       component->kind_);
        }
        for (const Transform* child : from.transform_.children_) {
            self(self, *child->gameObject(), &to->transform_);
        }
        return to;
    };
    GameObject* copy = copyTree(copyTree, original, parent);
    --buildDepth_;
    copy->name_ += "(Clone)";
    // Active flags are worked out once the tree is complete. If an outer build still holds hooks,
    // such as a scene builder calling this, the copy is woken later by the pass that follows that
    // build.
    copy->RefreshActiveInHierarchy();
    if (copy->activeInHierarchy_ && !hooksHeld()) OnActivated(*copy);
    return copy;
}

// ---- activation ------------------------------------------------------------------------

void Engine::OnBehaviourAttached(Behaviour& b) {
    // The number is given even while hooks are held, so call order follows attachment order and
    // not the moment of waking.
    b.order_ = nextOrder_++;
    if (hooksHeld() || !b.gameObject()->activeInHierarchy_) return;
    // Set before the call so that an activation triggered from inside Awake does not run Awake a
    // second time.
    b.awoken_ = true;
    b.Awake();
    // Awake may have disabled the behaviour, deactivated its object or already caused the enable,
    // so all three are checked afresh.
    if (b.enabled_ && !b.onEnableCalled_ && b.gameObject()->activeInHierarchy_) Enable(b);
}

void Engine::OnActivated(GameObject& root) {
    if (hooksHeld()) return;
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* object : tree) {
        // An index and a fresh size() on each pass, because Awake or OnEnable may attach
        // components and reallocate the vector.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            if (!object->activeInHierarchy_) break;  // a hook deactivated it again
            Behaviour* b = AsBehaviour(object->components_[i].get());
            if (!b || b->destroyPending_) continue;
            // Awake happens once in a behaviour's life, while OnEnable follows each activation.
            // Both run for one component before the next component is looked at.
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
            }
            if (b->enabled_ && !b->onEnableCalled_ && object->activeInHierarchy_) Enable(*b);
        }
    }
}

void Engine::OnDeactivated(GameObject& root) {
    std::vector<GameObject*> wasActive;
    CollectTree(root, wasActive);
    // Objects that were already inactive are dropped before the flags are refreshed; afterwards
    // they could not be told apart from those being switched off now.
    std::erase_if(wasActive, [](GameObject* o) { return !o->activeInHierarchy_; });
    root.RefreshActiveInHierarchy();
    for (GameObject* object : wasActive) {
        if (object->activeInHierarchy_) continue;  // a hook turned it back on
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Behaviour* b = AsBehaviour(object->components_[i].get());
            if (!b) continue;
            if (b->onEnableCalled_) Disable(*b);
            // Deactivating the object ends its routines even for a behaviour that was already
            // disabled. Disabling just the behaviour goes through OnBehaviourDisabled, which
            // leaves routines running.
            routines_.StopAll(*b);
        }
    }
}

void Engine::OnBehaviourEnabled(Behaviour& b) {
    // While hooks are held nothing is lost: the OnActivated pass after the build reads enabled_
    // and calls Enable then.
    if (!hooksHeld() && !b.onEnableCalled_) Enable(b);
}

void Engine::OnBehaviourDisabled(Behaviour& b) {
    if (b.onEnableCalled_) Disable(b);
}

void Engine::Enable(Behaviour& b) {
    b.onEnableCalled_ = true;
    // A started behaviour rejoins the update lists at once; others queue for Start. The
    // startQueued_ flag keeps enable, disable, enable before Start down to one queue entry.
    if (b.started_) {
        if (b.hooks_ & kHookFixedUpdate) fixedUpdates_.Add(&b, b.order_);
        if (b.hooks_ & kHookUpdate) updates_.Add(&b, b.order_);
        if (b.hooks_ & kHookLateUpdate) lateUpdates_.Add(&b, b.order_);
    } else if (!b.startQueued_) {
        b.startQueued_ = true;
        startQueue_.push_back(&b);
    }
    b.OnEnable();
}

void Engine::Disable(Behaviour& b) {
    // A behaviour still waiting for Start stays in startQueue_; RunStarts skips it by this flag.
    b.onEnableCalled_ = false;
    if (b.started_) {
        if (b.hooks_ & kHookFixedUpdate) fixedUpdates_.Remove(&b, b.order_);
        if (b.hooks_ & kHookUpdate) updates_.Remove(&b, b.order_);
        if (b.hooks_ & kHookLateUpdate) lateUpdates_.Remove(&b, b.order_);
    }
    b.OnDisable();
}

// ---- destruction -----------------------------------------------------------------------

void Engine::RequestDestroy(GameObject& object) {
    // The flag makes repeated requests harmless: the object enters the queue once, however often
    // it is asked for.
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.push_back(&object);
}

void Engine::RequestDestroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    componentDestroyQueue_.push_back(&component);
}

void Engine::TearDown(Behaviour& b) {
    if (b.onEnableCalled_) Disable(b);
    routines_.StopAll(b);
    // The queue holds raw pointers, so an entry left behind would dangle once the behaviour is
    // freed.
    if (b.startQueued_) {
        std::erase(startQueue_, &b);
        b.startQueued_ = false;
    }
    // OnDestroy pairs with Awake: a behaviour on an object that was never active gets neither.
    if (b.awoken_) b.OnDestroy();
}

void Engine::DestroyTree(GameObject& object, std::vector<GameObject*>& doomed) {
    // If a parent and its child were both queued, the parent's turn has already destroyed the
    // child, and the child's own turn ends here.
    if (!object.alive()) return;
    // Detached first so that a surviving parent does not keep a pointer to a freed child.
    object.transform_.Detach();
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* o : tree) {
        if (!o->alive()) continue;
        o->destroyPending_ = true;
        // Marked before the OnDestroy hooks run, so that CreateObject already refuses this object
        // as a parent when they call it.
        o->MarkDestroyed();
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (Behaviour* b = AsBehaviour(c)) TearDown(*b);
            c->MarkDestroyed();
        }
        o->transform_.MarkDestroyed();
        doomed.push_back(o);
    }
}

void Engine::ProcessDestroys() {
    std::vector<GameObject*> doomed;
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> objects;
        // Each round takes the current batch, and requests made by its hooks land in the emptied
        // queue for the next round.
        objects.swap(destroyQueue_);
        for (GameObject* object : objects)
            DestroyTree(*object, doomed);

        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* component : components) {
            GameObject* owner = component->gameObject_;
            // The owner can be read even if it was just destroyed, because objects are freed only
            // after both queues have drained.
            if (!owner->alive()) continue;  // goes with its object
            if (Behaviour* b = AsBehaviour(component)) TearDown(*b);
            component->MarkDestroyed();
            // This frees the component immediately, so its teardown must be finished by now.
            std::erase_if(owner->components_,
                          [&](const auto& held) { return held.get() == component; });
        }
    }
    if (!doomed.empty()) FreeDoomed();
}

void Engine::FreeDoomed() {
    std::erase_if(objects_, [](const auto& object) { return !object->alive(); });
}

// ---- scenes ----------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    builders_[std::move(name)] = std::move(builder);
}

bool Engine::IsSceneRegistered(std::string_view name) const {
    return builders_.count(std::string{name}) > 0;
}

bool Engine::RequestScene(std::string_view name, std::shared_ptr<AsyncOperation> operation) {
    // Refusing unknown names here is what lets SwitchSceneIfDue use at() without handling a
    // missing builder.
    if (!IsSceneRegistered(name)) {
        Debug::LogError("Scene '", name, "' is not registered; the load is ignored");
        return false;
    }
    // A single request is held: a second one before the switch replaces the first, along with its
    // operation.
    pendingScene_ = std::string{name};
    pendingOperation_ = std::move(operation);
    scenePending_ = true;
    return true;
}

void Engine::SwitchSceneIfDue() {
    if (!scenePending_) return;
    // The request stays pending and is tested again each frame until activation is allowed.
    if (pendingOperation_ && !pendingOperation_->allowSceneActivation) return;
    // Cleared before the new scene wakes, so a load requested from its Awake or OnEnable survives
    // and is served next frame.
    scenePending_ = false;
    std::shared_ptr<AsyncOperation> operation = std::move(pendingOperation_);

    UnloadScene(activeScene_.get());
    activeScene_ = std::make_unique<Scene>(pendingScene_);
    // Hooks are held while the builder runs, so an Awake can find objects that were built after
    // its own.
    ++buildDepth_;
    builders_.at(pendingScene_)();
    --buildDepth_;

    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        // Kept objects belong to another scene and are passed over here.
        if (object->scene_ == activeScene_.get() && !object->transform_.parent_) {
            roots.push_back(object.get());
        }
    }
    for (GameObject* root : roots) {
        root->RefreshActiveInHierarchy();
        if (root->activeInHierarchy_ && root->alive()) OnActivated(*root);
    }
    // Reported done after Awake and OnEnable, though Start for the new objects comes later in this
    // frame.
    if (operation) operation->done_ = true;
}

void Engine::UnloadScene(Scene* scene) {
    std::vector<GameObject*> doomed;
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object->scene_ == scene && !object->transform_.parent_) roots.push_back(object.get());
    }
    for (GameObject* root : roots)
        DestroyTree(*root, doomed);
    ProcessDestroys();  // whatever their OnDestroy queued
    // ProcessDestroys frees objects only when its own queues destroyed some, so the ones torn down
    // above need this sweep. It comes second because the queues may still point at them.
    FreeDoomed();
}

void Engine::Keep(GameObject& object) {
    if (object.transform_.parent_) {
        Debug::LogWarning("Only root objects can be kept across scene loads: '", object.name_,
                          "' has a parent");
        return;
    }
    MoveToScene(object, keptScene_.get());
}

void Engine::MoveToScene(GameObject& object, Scene* scene) {
    // The whole subtree moves together, so that children keep the same scene_ as their root.
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* o : tree)
        o->scene_ = scene;
}

}  // namespace rd
