// Routines: game-time waits, the time scale, frame and condition waits, sub-routines, and
// routines dying with their owner.
#include <stdexcept>

#include "EngineFixture.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Time.hpp"

namespace rd::test {
namespace {

using Routines = EngineFixture;

// A behaviour whose routines write what they reach into a log.
class Scripted : public Behaviour {
  public:
    std::vector<std::string> log;
    // Frame number of the latest Note, from which a test works out how many frames a wait took.
    int frameOfLastStep = 0;

    // The text is taken by value because the coroutine keeps its own copy across the wait; a
    // reference to the caller's temporary would dangle by then.
    Routine WaitThenNote(float seconds, std::string note) {
        co_await WaitForSeconds{seconds};
        Note(std::move(note));
    }
    // Countdown(3) notes "3" at once, "2" after one second, "1" after two and "go" after three.
    Routine Countdown(int from) {
        for (int i = from; i > 0; --i) {
            Note(std::to_string(i));
            co_await WaitForSeconds{1};
        }
        Note("go");
    }
    // The co_return makes this a coroutine that ends without ever waiting.
    Routine Instant() { co_return; }
    Routine ManyInstant(int count) {
        for (int i = 0; i < count; ++i)
            co_await Instant();
        Note("chain done");
    }
    // Nested(n) builds a chain of n + 1 routines in which just the innermost waits; when it ends,
    // each one hands back to its caller.
    Routine Nested(int depth) {
        if (depth > 0) {
            co_await Nested(depth - 1);
        } else {
            co_await NextFrame{};
        }
    }
    Routine NestedThenNote(int depth) {
        co_await Nested(depth);
        Note("nested done");
    }
    // The wait comes first so that the exception is thrown while the engine resumes the routine,
    // not inside StartCoroutine.
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    Routine DisableOwnObject() {
        co_await NextFrame{};
        // Deactivating the object does not cut the current step short: the Note below still runs,
        // and the routine ends at its next wait.
        gameObject()->SetActive(false);
        Note("still running after deactivating");
        co_await NextFrame{};
        Note("never");
    }

    void Note(std::string note) {
        log.push_back(std::move(note));
        frameOfLastStep = Time::frameCount();
    }
};

class RoutinesWithOwner : public Routines {
  protected:
    Scripted* owner = nullptr;
    void SetUp() override {
        LoadScene([this] { owner = GameObject::Create("Owner")->AddComponent<Scripted>(); });
    }
};

TEST_F(RoutinesWithOwner, WaitForSecondsCountsGameTime) {
    const int started = Time::frameCount();
    owner->StartCoroutine(owner->WaitThenNote(1.0f, "done"));
    // One second is 60 frames of 1/60 s, so after 59 the wait must still hold.
    Frame(59);
    EXPECT_TRUE(owner->log.empty());
    Frame();
    ASSERT_EQ(owner->log, Lines{"done"});
    EXPECT_EQ(owner->frameOfLastStep - started, 60);
}

TEST_F(RoutinesWithOwner, ATimeScaleOfZeroHoldsWaitsAndResumingLetsThemFinish) {
    owner->StartCoroutine(owner->WaitThenNote(0.5f, "done"));
    Frame(10);
    Time::SetTimeScale(0);
    Frame(600);
    EXPECT_TRUE(owner->log.empty());
    Time::SetTimeScale(1);
    // The wait needs 30 frames of running time: 10 before the stop and these 20. The 600 stopped
    // frames count for nothing.
    Frame(20);
    EXPECT_EQ(owner->log, Lines{"done"});
}

TEST_F(RoutinesWithOwner, RoutinesRunUpToTheirFirstWaitAtOnceAndSideBySide) {
    owner->StartCoroutine(owner->Countdown(3));
    EXPECT_EQ(owner->log, Lines{"3"});
    owner->StartCoroutine(owner->WaitThenNote(1.5f, "half"));
    // Counted from the start, "2" comes at frame 60, "half" at 90, "1" at 120 and "go" at 180, so
    // the two waits interleave.
    Frame(60);
    EXPECT_EQ(owner->log, (Lines{"3", "2"}));
    Frame(30);
    EXPECT_EQ(owner->log, (Lines{"3", "2", "half"}));
    Frame(150);
    EXPECT_EQ(owner->log, (Lines{"3", "2", "half", "1", "go"}));
}

TEST_F(RoutinesWithOwner, NextFrameAndWaitUntilResumeFromTheFollowingFrame) {
    bool open = true;  // already true: still waits for the next frame's check
    int checks = 0;
    // The captures live in the lambda object, not in the coroutine. It is therefore a named local
    // that outlives the waits; a temporary lambda would leave the routine with dangling
    // references.
    auto gate = [&]() -> Routine {
        co_await WaitUntil{[&] {
            ++checks;
            return open;
        }};
        owner->Note("through");
    };
    owner->StartCoroutine(gate());
    EXPECT_EQ(checks, 0);
    Frame();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(owner->log, Lines{"through"});

    open = false;
    checks = 0;
    owner->log.clear();
    owner->StartCoroutine(gate());
    Frame(5);
    EXPECT_EQ(checks, 5) << "checked once per frame";
    open = true;
    Frame();
    EXPECT_EQ(owner->log, Lines{"through"});
}

TEST_F(RoutinesWithOwner, AHundredThousandSubRoutinesThatFinishAtOnceKeepTheStackFlat) {
    owner->StartCoroutine(owner->ManyInstant(100'000));
    // No frame has run yet, so the whole chain finished inside StartCoroutine. Resuming each
    // caller from within its finished sub-routine would instead deepen the stack 100,000 times.
    EXPECT_EQ(owner->log, Lines{"chain done"});
}

TEST_F(RoutinesWithOwner, NestedSubRoutinesWaitAndHandBackInOrder) {
    owner->StartCoroutine(owner->NestedThenNote(50));
    EXPECT_TRUE(owner->log.empty());
    // One frame is enough for the innermost wait and for all the levels above it to return.
    Frame();
    EXPECT_EQ(owner->log, Lines{"nested done"});
    EXPECT_EQ(engine->routines().size(), 0u);
}

TEST_F(RoutinesWithOwner, RoutinesEndWhenTheirOwnerIsDestroyed) {
    owner->StartCoroutine(owner->Countdown(5));
    // This destroys the component, so owner must not be used afterwards; the test asks the
    // engine's routine list instead.
    Object::Destroy(owner);
    Frame(400);
    EXPECT_EQ(engine->routines().size(), 0u);
}

TEST_F(RoutinesWithOwner, RoutinesEndWhenTheObjectIsDeactivatedButNotWhenDisabled) {
    owner->StartCoroutine(owner->Countdown(3));
    owner->SetEnabled(false);
    Frame(60);
    EXPECT_EQ(owner->log, (Lines{"3", "2"})) << "a disabled behaviour's routines go on";
    owner->gameObject()->SetActive(false);
    Frame(300);
    EXPECT_EQ(owner->log, (Lines{"3", "2"}));
    owner->gameObject()->SetActive(true);
    Frame(300);
    EXPECT_EQ(owner->log, (Lines{"3", "2"})) << "reactivation does not revive them";

    Debug::ClearCapture();
    owner->gameObject()->SetActive(false);
    // An inactive object starts no routine: the returned handle is 0 and a message is logged.
    EXPECT_EQ(owner->StartCoroutine(owner->Countdown(1)), 0u);
    EXPECT_TRUE(Debug::Captured("inactive"));
}

TEST_F(RoutinesWithOwner, ARoutineThatDeactivatesItsOwnObjectFinishesItsStepThenEnds) {
    owner->StartCoroutine(owner->DisableOwnObject());
    Frame(5);
    EXPECT_EQ(owner->log, Lines{"still running after deactivating"});
    EXPECT_EQ(engine->routines().size(), 0u);
}

TEST_F(RoutinesWithOwner, StopCoroutineEndsOnlyThatRoutine) {
    const auto countdown = owner->StartCoroutine(owner->Countdown(2));
    owner->StartCoroutine(owner->WaitThenNote(1.5f, "kept"));
    owner->StopCoroutine(countdown);
    // 200 frames would have let the countdown reach "1" and "go" at frames 60 and 120. Its "2" was
    // noted before the stop.
    Frame(200);
    EXPECT_EQ(owner->log, (Lines{"2", "kept"}));
}

TEST_F(RoutinesWithOwner, AnExceptionIsLoggedAndEndsOnlyItsRoutine) {
    Debug::ClearCapture();
    owner->StartCoroutine(owner->Throws());
    // Both routines share one owner, so this one shows that the exception spares its siblings. Its
    // 0.1 s are about 6 of the 10 frames.
    owner->StartCoroutine(owner->WaitThenNote(0.1f, "unharmed"));
    Frame(10);
    EXPECT_TRUE(Debug::Captured("boom"));
    EXPECT_EQ(owner->log, Lines{"unharmed"});
    EXPECT_EQ(engine->routines().size(), 0u);
}

}  // namespace
}  // namespace rd::test
