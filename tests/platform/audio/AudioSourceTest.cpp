// Tests of the source model: ending exactly at the clip's length, pause, loop, and the mix.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "CaptureDevice.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

namespace rd {
namespace {

using test::CaptureDevice;

// Checks audio sources from both sides: their own state, and the samples the mixer hands to a
// capture device, which stores them in queued. Tests set a clip, call Play and run engine frames
// of 1/60 s, each worth 735 sample frames at 44.1 kHz; queued.back() is then the latest stereo
// block. Clips are mono and either constant, which makes volume and sums easy to predict, or a
// ramp, which reveals the position each output sample was read from. Here frames is also the
// number of samples.
std::shared_ptr<const AudioClip> Constant(std::int64_t frames, int rate, float value = 0.5f) {
    return std::make_shared<AudioClip>("test", std::vector<float>(frames, value), rate, 1);
}

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        // Audio is installed before the source is created. The device gets the address of queued,
        // so that vector must outlive the engine.
        InstallAudio(*engine, std::make_unique<CaptureDevice>(&queued));
        source = GameObject::Create("Player")->AddComponent<AudioSource>();
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(1.0 / 60.0);
    }

    std::vector<std::vector<float>> queued;  // before the engine: its teardown may still queue
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(1);
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, OneShotStopsExactlyWhenItHasPlayedThrough) {
    struct Case {
        std::int64_t frames;
        int rate;
        // The clip's length in game frames, rounded up: 1000 samples at 44100 Hz last 1.36 frames,
        // so 2, and 44101 samples run one past the 60th frame, so 61.
        int framesToEnd;  // game frames of 1/60 s
    } cases[] = {{44100, 44100, 60}, {11025, 22050, 30}, {1000, 44100, 2}, {44101, 44100, 61}};
    for (const Case& c : cases) {
        source->SetClip(Constant(c.frames, c.rate));
        source->Play();
        // Stops one frame short, so the two checks pin the end to a single frame; ending early
        // fails the first, ending late the second.
        Frame(c.framesToEnd - 1);
        EXPECT_TRUE(source->isPlaying()) << c.frames << " frames at " << c.rate;
        Frame();
        EXPECT_FALSE(source->isPlaying()) << c.frames << " frames at " << c.rate;
        EXPECT_FLOAT_EQ(source->time(), 0);
    }
}

TEST_F(AudioTest, PauseKeepsThePositionAndPlayStartsOver) {
    source->SetClip(Constant(44100, 44100));
    source->Play();
    Frame(30);
    // 30 frames of 735 samples are 22050, half of the clip's 44100.
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    Frame(100);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    source->UnPause();
    Frame(29);
    EXPECT_TRUE(source->isPlaying());
    Frame();
    EXPECT_FALSE(source->isPlaying()) << "30 + 30 frames make the whole second";
    // Play on a finished source starts it again, and the second Play, 15 frames in, returns the
    // position to zero instead of continuing.
    source->Play();
    Frame(15);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0);
    source->UnPause();  // not paused: nothing to resume
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, ALoopKeepsPlayingAndWraps) {
    source->SetClip(Constant(22050, 44100));  // half a second
    source->SetLoop(true);
    source->Play();
    Frame(100);
    EXPECT_TRUE(source->isPlaying());
    // 100 frames are 1.667 s, so three full rounds of 0.5 s have passed and the position is about
    // 0.167 s into the fourth.
    EXPECT_NEAR(source->time(), std::fmod(100 / 60.0, 0.5), 1e-4);
}

TEST_F(AudioTest, TimeRunsOnRealTimeNotGameTime) {
    source->SetClip(Constant(44100, 44100));
    source->Play();
    Time::SetTimeScale(0);
    // At time scale 0 these 60 frames still use up the one-second clip.
    Frame(60);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DisablingStopsAndADisabledSourceCannotPlay) {
    source->SetClip(Constant(44100, 44100));
    source->Play();
    Frame(5);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    Debug::ClearCapture();
    // The clip is still set, so being disabled is the one reason for refusal. Below, the source is
    // enabled again without a clip to reach the other message.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Debug::Captured("cannot play while disabled"));
    source->SetEnabled(true);
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Debug::Captured("has no clip"));
}

TEST_F(AudioTest, TheMixFollowsVolumePauseAndSums) {
    source->SetClip(Constant(44100, 44100, 0.8f));
    source->SetVolume(0.5f);
    auto* second = source->gameObject()->AddComponent<AudioSource>();
    // At half the output rate, this clip is resampled; being constant, it still contributes
    // exactly 0.25. It lasts four seconds, so it cannot run out during the test.
    second->SetClip(Constant(44100 * 2, 22050, 0.25f));
    source->Play();
    Frame();
    ASSERT_EQ(queued.back().size(), 735u * 2) << "1/60 s of stereo at 44.1 kHz";
    for (float s : queued.back())
        ASSERT_FLOAT_EQ(s, 0.4f);
    second->Play();
    Frame();
    // 0.8 * 0.5 + 0.25 = 0.65: volume applies to each source before the sum.
    for (float s : queued.back())
        ASSERT_FLOAT_EQ(s, 0.65f);
    source->Pause();
    // Unclamped, the volume would give 0.5 in the next block instead of 0.25.
    second->SetVolume(2);  // clamped to 1
    Frame();
    for (float s : queued.back())
        ASSERT_FLOAT_EQ(s, 0.25f);
    second->Stop();
    // With one source paused and the other stopped, a block is still checked, and it must hold
    // silence.
    Frame();
    for (float s : queued.back())
        ASSERT_FLOAT_EQ(s, 0);
}

TEST_F(AudioTest, AClipEndingInsideAFrameFallsSilentThere) {
    source->SetClip(Constant(100, 44100, 1.0f));
    source->Play();
    Frame();
    const auto& mix = queued.back();
    // Stereo is interleaved, so sample n sits at 2n and 2n + 1. Index 99 is the clip's last sample
    // and 100 the first after it, within the same block of 735.
    EXPECT_FLOAT_EQ(mix[2 * 99], 1.0f);
    EXPECT_FLOAT_EQ(mix[2 * 100], 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

// A clip whose sample n is n / frames: the mix shows where in the clip each sample came from.
std::shared_ptr<const AudioClip> Ramp(std::int64_t frames, int rate) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (std::size_t n = 0; n < samples.size(); ++n)
        samples[n] = static_cast<float>(n) / static_cast<float>(frames);
    return std::make_shared<AudioClip>("ramp", std::move(samples), rate, 1);
}

TEST_F(AudioTest, PitchResamplesTheMixAndMovesThePositionAsFast) {
    constexpr std::int64_t kFrames = 44100;
    source->SetClip(Ramp(kFrames, 44100));
    for (const float pitch : {0.5f, 1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(pitch);
        source->SetPitch(pitch);
        // Play returns to the start, so each pitch is measured from position zero.
        source->Play();
        Frame();
        const auto& mix = queued.back();
        ASSERT_EQ(mix.size(), 735u * 2) << "the output rate does not change with the pitch";
        for (std::size_t i = 0; i < 735; i += 49) {
            // At pitch 0.5, output sample 49 comes from position 24.5. Rounding down to 24 would
            // be off by 0.5 / 44100, about 1.13e-5, which exceeds the tolerance, so the mix has to
            // interpolate.
            ASSERT_NEAR(mix[2 * i], static_cast<float>(i) * pitch / kFrames, 1e-5f) << i;
            ASSERT_FLOAT_EQ(mix[2 * i + 1], mix[2 * i]);
        }
        EXPECT_NEAR(source->exactPosition(), 735.0 * pitch, 1e-3);  // frame times are floats
    }
    // A one-shot at double pitch is over in half its length.
    source->SetClip(Constant(44100, 44100));
    // Each frame now consumes 1470 samples: 29 frames reach 42630, and the 30th reaches 44100, the
    // end.
    source->SetPitch(2);
    source->Play();
    Frame(29);
    EXPECT_TRUE(source->isPlaying());
    Frame(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PitchStaysWithinItsRange) {
    source->SetPitch(10);
    EXPECT_FLOAT_EQ(source->pitch(), AudioSource::kMaxPitch);
    source->SetPitch(0);
    EXPECT_FLOAT_EQ(source->pitch(), AudioSource::kMinPitch);
    // NaN cannot be clamped by comparison. The pitch was at its minimum just before, so reading 1
    // shows that NaN gives normal pitch instead of keeping the old value.
    source->SetPitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
}

}  // namespace
}  // namespace rd
