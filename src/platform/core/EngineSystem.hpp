// EngineSystem: a subsystem (input, physics, audio, renderer, store) plugged into the frame.
#pragma once

namespace rd {

// Each hook runs at its place in Engine::RunFrame; a system may ignore any of them.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}  // before anything else: read input
    virtual void FixedStep() {}   // after each FixedUpdate pass: move bodies, report contacts
    virtual void Present() {}     // after LateUpdate: advance audio, draw cameras and UI
    virtual void EndFrame() {}    // after the frame's destroys: write what changed
    virtual void Quit() {}        // after every OnApplicationQuit hook
};

}  // namespace rd
