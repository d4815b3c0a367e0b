// Platform: installs every engine subsystem in the order the frame needs them.
#pragma once

#include <memory>

#include "platform/audio/AudioDevice.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/ui/FontMetrics.hpp"

namespace rd {

class Engine;

// What the program plugs in. Empty input and audio get their scripted and silent stand-ins;
// without a render backend nothing is drawn and no renderer is installed; without a font the
// texts are measured with the system's (see OpenSystemFont).
struct PlatformDevices {
    std::unique_ptr<InputSource> input;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<RenderBackend> renderer;
    std::unique_ptr<FontMetrics> font = nullptr;
};

// Input first (the interface reads it), then the interface, physics, audio and the renderer.
void InstallPlatform(Engine& engine, PlatformDevices devices = {});

}  // namespace rd
