// SdlInputSource: the input source of the desktop game, fed with SDL's events by the window.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/InputSource.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace rd {

// The window loop hands every event over (HandleEvent) before the frame starts; Poll then
// reports what they added up to. Keys: arrows and WASD steer and drive through the named axes,
// Escape is back; a game controller's south button also counts as Space (the siren switch),
// start as P (pause) and east or back as Escape. The mouse is the pointer, fingers are touches,
// the first game controller found (plugged in at any time) gives the stick and triggers.
// Losing the window's focus lets go of every key and button, so none stays stuck.
class SdlInputSource final : public InputSource {
  public:
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void HandleEvent(const SDL_Event& event);
    void Poll(InputState& state) override;
    std::string clipboardText() const override;
    void SetClipboardText(const std::string& text) override;

    bool controllerConnected() const { return controller_ != nullptr; }
    // An accelerometer's reading in the game's axes (g, gravity along -z lying face up), from
    // a source SDL does not read (the browser's device motion); none: no accelerometer.
    void SetAcceleration(std::optional<Vector3> reading) { next_.acceleration = reading; }

  private:
    void SetKey(KeyCode key, bool down);
    void ReleaseEverything();
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);
    void OnControllerButton(int button, bool down);
    void OnControllerAxis(int axis, int value);
    void OnFinger(long long fingerId, float x, float y, bool down, bool up);

    InputState next_;
    std::vector<std::pair<long long, int>> fingerIds_;  // SDL's finger id → ours
    // Fingers that went down since the last Poll, and of those the ones already lifted: a tap
    // shorter than a frame still shows for one Poll, or it would never be seen at all.
    std::vector<int> downSincePoll_;
    std::vector<int> liftAfterPoll_;
    _SDL_GameController* controller_ = nullptr;
    int controllerId_ = -1;
    bool controllerSubsystem_ = false;
};

}  // namespace rd
