// AudioBench: synthesising every built-in sound, and one frame of mixing the vehicle's sources.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/BuiltInClips.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace rd {
namespace {

void BM_SynthesiseAllBuiltInClips(benchmark::State& state) {
    for (auto _ : state) {
        for (const BuiltInClip& recipe : BuiltInClips())
            benchmark::DoNotOptimize(SynthesiseClip(recipe));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(BuiltInClips().size()));
}
BENCHMARK(BM_SynthesiseAllBuiltInClips)->Unit(benchmark::kMillisecond);

// A device that wants the mix, so the mixing itself is measured.
class DiscardDevice final : public AudioDevice {
  public:
    int sampleRate() const override { return 44100; }
    bool wantsSamples() const override { return true; }
    void Queue(std::span<const float> stereo) override { benchmark::DoNotOptimize(stereo.data()); }
};

// The driving scene's worst case: siren, an engine loop, a one-shot and the music together.
void BM_MixOneFrameOfFourSources(benchmark::State& state) {
    Engine engine(1);
    AudioSystem* audio = InstallAudio(engine, std::make_unique<DiscardDevice>());
    GameObject* car = GameObject::Create("Player");
    for (const char* path : {"SirenSounds/mixkit-emergency-car-arrival-1655", "NewSound/high_off",
                             "NewSound/demo_acceleration", "sound/gameover"}) {
        auto* source = car->AddComponent<AudioSource>();
        source->SetClip(ClipLibrary::LoadBuiltIn(path));
        source->SetLoop(true);
        source->Play();
    }
    for (auto _ : state)
        audio->Advance(1.0 / 60.0);
}
BENCHMARK(BM_MixOneFrameOfFourSources)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rd
