// Tests of the SDL2_mixer device on SDL's dummy output: what is fed is played, at the real rate.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/backends/MixerDevice.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace rd::test {
namespace {

using namespace std::chrono_literals;

// Waits until the output has taken at least frames, or gives up after a while.
bool WaitForPlayed(const MixerDevice& device, std::size_t frames) {
    // The steady clock does not jump when the system time is set. The limit makes a stalled output
    // fail the test instead of hanging it.
    const auto give_up = std::chrono::steady_clock::now() + 3s;
    while (device.playedFrames() < frames) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Makes interleaved stereo, two floats per frame, with i / 2 giving both channels the same value.
// At 0.0627 radians per frame a cycle takes about 100 frames, so even a short piece reaches the
// full amplitude.
std::vector<float> Tone(double seconds, float amplitude) {
    std::vector<float> stereo(static_cast<std::size_t>(seconds * MixerDevice::kSampleRate) * 2);
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        stereo[i] = amplitude * std::sin(static_cast<float>(i / 2) * 0.0627f);
    }
    return stereo;
}

TEST(MixerDeviceTest, PlaysWhatItIsFedAtItsLoudnessAndRate) {
    auto device = MixerDevice::Open(true);
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->dummy());
    const auto tone = Tone(0.2, 0.3f);
    const auto start = std::chrono::steady_clock::now();
    device->Queue(tone);
    // The cushion counts as played frames too, so the wait covers it as well as the tone, whose
    // size is halved from floats to frames.
    const std::size_t cushion =
        static_cast<std::size_t>(MixerDevice::kCushionSeconds * MixerDevice::kSampleRate);
    ASSERT_TRUE(WaitForPlayed(*device, cushion + tone.size() / 2));
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The tone lasts 0.2 s, and the lower bound leaves some slack for output that is taken in
    // blocks.
    EXPECT_GT(took, 0.15) << "the output takes sound at the real rate, not all at once";
    EXPECT_NEAR(device->playedPeak(), 0.3f, 0.01f);
    EXPECT_EQ(device->queuedFrames(), 0u);
}

TEST(MixerDeviceTest, ABacklogIsCutSoSoundNeverLagsFarBehind) {
    auto device = MixerDevice::Open(true);
    ASSERT_TRUE(device);
    // Two seconds arrive in a single call, so that call itself must do the cutting.
    device->Queue(Tone(2.0, 0.1f));
    EXPECT_LE(device->queuedFrames(),
              static_cast<std::size_t>(MixerDevice::kMaxQueuedSeconds * MixerDevice::kSampleRate));
}

TEST(MixerDeviceTest, APlayingSourceOfTheGameReachesTheOutput) {
    auto owned = MixerDevice::Open(true);
    ASSERT_TRUE(owned);
    // The engine takes ownership below. This plain pointer stays usable because the engine lives
    // until the end of the test.
    MixerDevice* device = owned.get();
    Engine engine(3);
    InstallAudio(engine, std::move(owned));
    // Stays null until the scene's function has run, so the scene must be loaded and a frame run
    // before Play.
    AudioSource* source = nullptr;
    SceneManager::Register("Sound", [&] {
        source = GameObject::Create("Siren")->AddComponent<AudioSource>();
        auto samples = Tone(1.0, 0.8f);
        source->SetClip(std::make_shared<AudioClip>("tone", samples, MixerDevice::kSampleRate, 2));
        source->SetLoop(true);
        source->SetVolume(0.5f);
    });
    SceneManager::LoadScene("Sound");
    engine.RunFrame(1.0 / 60);
    source->Play();
    // Twelve frames of 1/60 s feed about 0.2 s of sound, more than the 0.1 s waited for below. The
    // sleep keeps game time close to real time.
    for (int i = 0; i < 12; ++i) {
        engine.RunFrame(1.0 / 60);
        std::this_thread::sleep_for(16ms);
    }
    ASSERT_TRUE(WaitForPlayed(*device, MixerDevice::kSampleRate / 10));
    // The expected peak is 0.8 * 0.5 = 0.4. Without the volume it would be 0.8, and with the
    // volume applied twice about 0.2.
    EXPECT_GT(device->playedPeak(), 0.2f);
    EXPECT_LT(device->playedPeak(), 0.45f) << "the source's volume is applied once";
}

}  // namespace
}  // namespace rd::test
