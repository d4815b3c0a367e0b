// InputSystem: polls the input source at the start of each frame and works out the frame's input.
#pragma once

#include <memory>

#include "platform/core/EngineSystem.hpp"
#include "platform/input/AxisRamp.hpp"
#include "platform/input/InputFrame.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/input/TiltEmulator.hpp"

namespace rd {

class Engine;

// Created by InstallInput and owned by the engine; while it lives, Input reads from it.
class InputSystem final : public EngineSystem {
  public:
    static constexpr float kStickDeadZone = 0.19f;
    static constexpr float kMouseAxisScale = 0.1f;  // "Mouse X"/"Mouse Y" per pixel moved

    explicit InputSystem(std::unique_ptr<InputSource> source);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The system Input reads from; null when none is installed.
    static InputSystem* active() { return active_; }

    void BeginFrame() override;

    const InputFrame& frame() const { return frame_; }
    // Takes key's press of this frame away from everything that asks later in the frame: the
    // user interface uses it for a key it has acted on, so no game code acts on it as well.
    void ConsumeKey(KeyCode key);
    InputSource& source() { return *source_; }

  private:
    void UpdateEdges(const InputState& before);
    void UpdateTouches(const std::vector<FingerContact>& before);
    void UpdateAxes(float dt);
    void UpdateDeviceInUse();

    static inline InputSystem* active_ = nullptr;

    std::unique_ptr<InputSource> source_;
    InputFrame frame_;
    AxisRamp ramp_;
    TiltEmulator tilt_;
    bool polledOnce_ = false;
};

// Adds the input system to the engine, reading from source (a quiet scripted source if null).
InputSystem* InstallInput(Engine& engine, std::unique_ptr<InputSource> source = nullptr);

}  // namespace rd
