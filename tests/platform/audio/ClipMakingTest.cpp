// Clips are made only where sound plays: never into a device that plays nothing, never for a
// sound that is not played, and never inside a frame, which mixes silence until the clip is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "CaptureDevice.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace rd::test {
namespace {

using namespace std::chrono_literals;

// A clip of one second at a constant level whose maker counts its runs and, while held, waits
// (at most ten seconds, so a frame that waited for it fails the test instead of hanging it).
class HeldClip {
  public:
    explicit HeldClip(bool held = false) : held_(held) {
        clip = std::make_shared<AudioClip>("held", 44100, 44100, 1, [this] {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, 10s, [this] { return !held_; });
            ++runs;
            return std::vector<float>(44100, 0.5f);
        });
    }
    void Release() {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }
    bool MadeWithin(std::chrono::milliseconds limit) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!clip->ready() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        return clip->ready();
    }

    std::shared_ptr<const AudioClip> clip;
    std::atomic<int> runs{0};

  private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool held_;
};

bool Silent(const std::vector<float>& frame) {
    return std::all_of(frame.begin(), frame.end(), [](float s) { return s == 0.0f; });
}

class ClipMakingTest : public ::testing::Test {
  protected:
    AudioSource* Source(const std::shared_ptr<const AudioClip>& clip) {
        auto* source = GameObject::Create("Sound")->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(1.0 / 60.0);
    }

    // Before the engine, and the clips before both: the engine's teardown joins the maker.
    HeldClip played{true};
    HeldClip other;
    std::vector<std::vector<float>> queued;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(1);
};

TEST_F(ClipMakingTest, NothingIsMadeForADeviceThatPlaysNothing) {
    InstallAudio(*engine);  // the silent device of headless runs
    played.Release();
    AudioSource* source = Source(played.clip);
    Source(other.clip);
    source->Play();
    Frame(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(played.clip->ready());
    EXPECT_FALSE(other.clip->ready());
    EXPECT_EQ(played.runs + other.runs, 0);
}

TEST_F(ClipMakingTest, NothingIsMadeWhileNoSoundPlays) {
    InstallAudio(*engine, std::make_unique<CaptureDevice>(&queued));
    played.Release();
    Source(played.clip);
    Source(other.clip);
    Frame(30);  // the sound switched off: the game plays nothing
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(played.runs + other.runs, 0);
    EXPECT_EQ(queued.size(), 30u);
}

TEST_F(ClipMakingTest, APlayedClipIsMadeOffTheFrameAndIsSilentUntilThen) {
    InstallAudio(*engine, std::make_unique<CaptureDevice>(&queued));
    AudioSource* source = Source(played.clip);
    source->Play();
    Frame(3);
    EXPECT_FALSE(played.clip->ready()) << "a frame waited for the clip";
    ASSERT_EQ(queued.size(), 3u);
    for (const auto& frame : queued)
        EXPECT_TRUE(Silent(frame));
    EXPECT_NEAR(source->time(), 3 / 60.0f, 1e-4f) << "the source moves on meanwhile";

    played.Release();
    ASSERT_TRUE(played.MadeWithin(5s));
    Frame();
    EXPECT_FALSE(Silent(queued.back()));
    EXPECT_EQ(played.runs, 1);
}

TEST_F(ClipMakingTest, OnceSoundPlaysTheOtherClipsAreMadeAheadAndSoAreThoseOfSourcesJoiningLater) {
    InstallAudio(*engine, std::make_unique<CaptureDevice>(&queued));
    played.Release();
    AudioSource* source = Source(played.clip);
    Source(other.clip);
    source->Play();
    EXPECT_TRUE(other.MadeWithin(5s)) << "a source that has not played yet";

    HeldClip later;
    Source(later.clip);
    EXPECT_TRUE(later.MadeWithin(5s));
    EXPECT_EQ(played.runs + other.runs + later.runs, 3);
}

TEST_F(ClipMakingTest, ABuiltInSoundIsMadeWhereItPlays) {
    InstallAudio(*engine, std::make_unique<CaptureDevice>(&queued));
    ClipLibrary::ClearCache();
    const auto click = ClipLibrary::LoadBuiltIn("sound/click");
    ASSERT_NE(click, nullptr);
    AudioSource* source = Source(click);
    Frame();
    EXPECT_FALSE(click->ready());
    source->Play();
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!click->ready() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(click->ready());
}

}  // namespace
}  // namespace rd::test
