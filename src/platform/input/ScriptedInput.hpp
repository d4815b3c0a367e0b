// ScriptedInput: an input source driven by code: tests script it by frame, the driver live.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/input/InputSource.hpp"

namespace rd {

// Two ways to use it, freely mixed:
//  - live: Press, Release, PointerDown… change what the next frame reports (the automatic
//    driver decides each frame);
//  - scripted: At(frame, action) runs the action just before that frame is reported.
// Frames count this source's polls, 1 for the first; when the source is installed before the
// engine's first frame they match Time::frameCount().
class ScriptedInput : public InputSource {
  public:
    void Poll(InputState& state) override;
    bool hasAccelerometer() const override { return next_.acceleration.has_value(); }
    std::string clipboardText() const override { return clipboard_; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }

    // The frame the next poll reports.
    int nextFrame() const { return polls_ + 1; }
    void At(int frame, std::function<void(ScriptedInput&)> action);

    void Press(KeyCode key);
    void Release(KeyCode key);
    void Tap(KeyCode key);  // down and up inside one frame
    void ReleaseAllKeys();

    void PointerMove(Vector2 position);
    void PointerDown(Vector2 position, int button = 0);
    void PointerUp(int button = 0);
    void Scroll(Vector2 steps);

    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId);
    void TouchCancel(int fingerId);

    void SetGamepad(const GamepadState& pad);
    void SetAcceleration(Vector3 reading);
    void RemoveAccelerometer();

    void Type(const std::string& text);
    void Paste(const std::string& text);

    // Convenience for scripts: holds the key over frames [from, to), released at frame to.
    void HoldKey(KeyCode key, int from, int to);

  private:
    FingerContact* FindFinger(int fingerId);

    InputState next_;
    std::multimap<int, std::function<void(ScriptedInput&)>> script_;
    std::string clipboard_;
    int polls_ = 0;
};

}  // namespace rd
