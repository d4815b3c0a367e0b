// AudioSystem: registration, the per-frame mix and the advance of every source.
#include "platform/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace rd {

// Each frame goes through Advance in two passes: the playing sources are mixed and queued, then
// the sources move on. The order matters because the mixer reads from the position where the frame
// begins. Sources register themselves when enabled, and the first play into a device that takes
// samples sets off the making of clips.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<SilentDevice>()) {
    active_ = this;
}

AudioSystem::~AudioSystem() {
    // A source disabled after this must not call Unregister on a destroyed system.
    for (AudioSource* s : sources_)
        s->system_ = nullptr;
    if (active_ == this) active_ = nullptr;
}

void AudioSystem::Register(AudioSource& source) {
    if (source.system_) return;
    source.system_ = this;
    sources_.Add(source);
    ClipChanged(source);
}

// Acts once, on the first such play; from then on ClipChanged asks for the clips that join.
void AudioSystem::Started(const AudioSource& source) {
    if (sounding_ || !device_->wantsSamples()) return;
    sounding_ = true;
    clips_.MakeSoon(source.clip_);
    for (const AudioSource* s : sources_)
        clips_.MakeSoon(s->clip_);
}

void AudioSystem::ClipChanged(const AudioSource& source) {
    if (sounding_) clips_.MakeSoon(source.clip_);
}

void AudioSystem::Unregister(AudioSource& source) {
    if (source.system_ != this) return;
    sources_.Remove(source);
    source.system_ = nullptr;
}

void AudioSystem::Present() {
    Advance(Time::unscaledDeltaTime());
}

void AudioSystem::Advance(double seconds) {
    if (seconds <= 0) return;
    if (device_->wantsSamples()) {
        // Only whole frames are mixed and the rest is owed: 0.0165 s at 44100 Hz is 727.65, so 727
        // now and 728 after another such frame.
        pendingFrames_ += seconds * device_->sampleRate();
        const double whole = std::floor(pendingFrames_);
        pendingFrames_ -= whole;
        mix_.assign(static_cast<std::size_t>(whole) * 2, 0.0f);
        for (const AudioSource* s : sources_)
            MixSource(*s, device_->sampleRate(), mix_);
        // Several sources added together can pass 1, so the sum is limited here.
        for (float& sample : mix_)
            sample = std::clamp(sample, -1.0f, 1.0f);
        device_->Queue(mix_);
    }
    for (AudioSource* s : sources_)
        s->Advance(seconds);
}

AudioSystem* InstallAudio(Engine& engine, std::unique_ptr<AudioDevice> device) {
    return engine.AddSystem(std::make_unique<AudioSystem>(std::move(device)));
}

}  // namespace rd
