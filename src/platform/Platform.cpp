// Platform: one place that knows the order of the subsystems.
#include "platform/Platform.hpp"

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/backends/SystemFont.hpp"

namespace rd {

void InstallPlatform(Engine& engine, PlatformDevices devices) {
    InstallInput(engine, std::move(devices.input));
    InstallUi(engine, devices.font ? std::move(devices.font) : OpenSystemFont());
    InstallPhysics(engine);
    InstallAudio(engine, std::move(devices.audio));
    // Headless runs draw nothing, so they skip gathering the scene every frame.
    if (devices.renderer) InstallRenderer(engine, std::move(devices.renderer));
}

}  // namespace rd
