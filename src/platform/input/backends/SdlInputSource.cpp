// SdlInputSource: SDL events (keys, mouse, fingers, controllers, text, focus) into InputState.
#include "platform/input/backends/SdlInputSource.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/input/backends/SdlKeyMap.hpp"

namespace rd {

namespace {

// Window points to screen pixels from the bottom-left (the drawable may be larger on HiDPI).
Vector2 ToScreen(Uint32 windowId, int x, int y) {
    // The window size starts as the screen size, so if the lookup by id fails both scales are 1
    // and the point is only flipped. With an 800x600 window on a 1600x1200 drawable the scales are
    // 2, and window point (100, 50) becomes (200, 1200 - 100) = (200, 1100).
    int w = Screen::width(), h = Screen::height();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    const float sx = w > 0 ? static_cast<float>(Screen::width()) / w : 1.0f;
    const float sy = h > 0 ? static_cast<float>(Screen::height()) / h : 1.0f;
    return {x * sx, Screen::height() - y * sy};
}

// Index into the mouse bit sets of InputState; -1 marks a button that HandleEvent drops, so it
// must be checked before indexing.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// SDL's axis range is lopsided, -32768 to 32767: the lowest value divides to just under -1, and
// the clamp brings it back to -1.
float AxisValue(int raw) {
    return std::clamp(raw / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

SdlInputSource::SdlInputSource() {
    // Remembered so that the destructor quits the subsystem only if this call started it.
    controllerSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllerSubsystem_) {
        Debug::LogWarning("Input: no game controller support: ", SDL_GetError());
        return;
    }
    // Takes the first controller that opens. A failed open leaves controller_ null, so the loop
    // goes on to the next device.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (SDL_IsGameController(i)) OpenController(i);
    }
}

SdlInputSource::~SdlInputSource() {
    // The controller is closed while its subsystem is still running, hence before the quit.
    if (controller_) SDL_GameControllerClose(controller_);
    if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Overwrites the caller's state whole with what the events have gathered in next_. The copy must
// come before the clear, or what happened since the last Poll would be lost.
void SdlInputSource::Poll(InputState& state) {
    state = next_;
    next_.ClearTransient();
}

std::string SdlInputSource::clipboardText() const {
    if (!SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    // The buffer belongs to the caller and goes back through SDL_free, so the text is copied out
    // first.
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void SdlInputSource::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Debug::LogWarning("Input: cannot set the clipboard: ", SDL_GetError());
    }
}

// Presses and releases are recorded only when the held state changes, so a second down in a row
// adds no second press. A key that goes down and up between two Polls ends up not held, but with
// both its pressed and released bits set, so the tap is still reported.
void SdlInputSource::SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    const std::size_t i = KeyIndex(key);
    if (down && !next_.keysHeld[i]) next_.keysPressed[i] = true;
    if (!down && next_.keysHeld[i]) next_.keysReleased[i] = true;
    next_.keysHeld[i] = down;
}

void SdlInputSource::ReleaseEverything() {
    // The held bits become released bits before they are reset; the other way round no release
    // would be reported.
    next_.keysReleased |= next_.keysHeld;
    next_.keysHeld.reset();
    next_.mouseReleased |= next_.mouseHeld;
    next_.mouseHeld.reset();
    for (const FingerContact& finger : next_.fingers)
        next_.cancelledFingers.push_back(finger.fingerId);
    next_.fingers.clear();
    // With the ids forgotten, a finger still resting on the glass is ignored by OnFinger until it
    // goes down anew.
    fingerIds_.clear();
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode sym = event.key.keysym.sym;
            if (down) {
                // Text editing keys repeat; the keys themselves go down once.
                if (sym == SDLK_BACKSPACE) next_.typed += '\b';
                // Enter and backspace go into the same string as the typed characters, which keeps
                // them in the order they were struck.
                if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) next_.typed += '\n';
                if (sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL)) {
                    next_.pasted += clipboardText();
                }
            }
            // Skipping repeats also matters after a focus loss: the held bits are clear by then,
            // so a repeat would count as a new press.
            if (!event.key.repeat) SetKey(KeyFromSdl(sym), down);
            break;
        }
        case SDL_TEXTINPUT:
            next_.typed += event.text.text;
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers report themselves
            next_.mousePosition = ToScreen(event.motion.windowID, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches; without this check a tap would count as
            // a left click as well.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = MouseButtonIndex(event.button.button);
            if (b < 0) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // The press carries its own position, so the pointer is right even if no motion event
            // came before it.
            next_.mousePosition = ToScreen(event.button.windowID, event.button.x, event.button.y);
            if (down && !next_.mouseHeld[b]) next_.mousePressed[b] = true;
            if (!down && next_.mouseHeld[b]) next_.mouseReleased[b] = true;
            next_.mouseHeld[b] = down;
            break;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports opposite signs: y = -1 then adds +1. Several wheel events
            // before one Poll add up.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            next_.mouseScroll.x += flip * static_cast<float>(event.wheel.x);
            next_.mouseScroll.y += flip * static_cast<float>(event.wheel.y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Finger coordinates come as fractions of the window, 0 to 1 from the top left, and
            // OnFinger scales them. A motion passes false for both flags.
            OnFinger(static_cast<long long>(event.tfinger.fingerId), event.tfinger.x,
                     event.tfinger.y, event.type == SDL_FINGERDOWN, event.type == SDL_FINGERUP);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the removal, button and axis events it is
            // an instance id. The two numberings must not be mixed.
            if (!controller_) OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Only the opened controller is heard; events from others are dropped.
            if (event.cbutton.which == controllerId_) {
                OnControllerButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.which == controllerId_) {
                OnControllerAxis(event.caxis.axis, event.caxis.value);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
            break;
        default:
            break;
    }
}

// Keeps two lists in step: fingerIds_ maps SDL's ids to small ones, and next_.fingers holds the
// contacts now on the screen.
void SdlInputSource::OnFinger(long long sdlId, float x, float y, bool down, bool up) {
    auto known = std::find_if(fingerIds_.begin(), fingerIds_.end(),
                              [&](const auto& entry) { return entry.first == sdlId; });
    if (known == fingerIds_.end()) {
        if (!down) return;  // a finger that went down before we were listening
        // The lowest id not in use, as phones number their fingers.
        int id = 0;
        // With 0 and 1 in use a new finger gets 2; if 0 has lifted meanwhile, it gets 0 again.
        while (std::any_of(fingerIds_.begin(), fingerIds_.end(),
                           [&](const auto& entry) { return entry.second == id; }))
            ++id;
        fingerIds_.emplace_back(sdlId, id);
        // Adding may move the vector's storage, so the iterator is taken afresh.
        known = fingerIds_.end() - 1;
    }
    const int id = known->second;
    // The y axis is flipped: (0.25, 0.25) on an 800x600 screen becomes (200, 450).
    const Vector2 position{x * Screen::width(), (1 - y) * Screen::height()};
    auto finger = std::find_if(next_.fingers.begin(), next_.fingers.end(),
                               [&](const FingerContact& f) { return f.fingerId == id; });
    if (up) {
        if (finger != next_.fingers.end()) next_.fingers.erase(finger);
        // Frees the small id for the next finger that goes down.
        fingerIds_.erase(known);
        return;
    }
    if (finger == next_.fingers.end()) {
        next_.fingers.push_back({id, position});
    } else {
        finger->position = position;
    }
}

// Call only while controller_ is null, as the callers check; an open handle would be overwritten
// without being closed.
void SdlInputSource::OpenController(int deviceIndex) {
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (!controller_) {
        Debug::LogWarning("Input: cannot open game controller ", deviceIndex, ": ", SDL_GetError());
        return;
    }
    // Later events name the controller by this instance id, not by the device index it was opened
    // with.
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    next_.gamepad = GamepadState{};
    next_.gamepad.connected = true;
    const char* name = SDL_GameControllerName(controller_);
    Debug::Log("Input: game controller '", name ? name : "?", "' connected");
}

void SdlInputSource::CloseController(int instanceId) {
    if (!controller_ || instanceId != controllerId_) return;
    // An unplugged controller can send no more button-ups, so its held keys are let go here.
    // SetKey ignores those that were not down.
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        OnControllerButton(button, false);
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    controllerId_ = -1;
    next_.gamepad = GamepadState{};
    Debug::Log("Input: game controller disconnected");
    // Falls back to another controller that is already plugged in.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (SDL_IsGameController(i)) OpenController(i);
    }
}

void SdlInputSource::OnControllerButton(int button, bool down) {
    // What a button also stands for on the keyboard is the input system's business.
    struct Mapping {
        int button;
        KeyCode key;
    };
    static constexpr Mapping kButtons[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::JoystickButton0},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::JoystickButton1},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::JoystickButton2},
        {SDL_CONTROLLER_BUTTON_Y, KeyCode::JoystickButton3},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::JoystickButton4},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::JoystickButton5},
        {SDL_CONTROLLER_BUTTON_BACK, KeyCode::JoystickButton6},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::JoystickButton7},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::DpadRight},
    };
    // Buttons outside the table do nothing. The rest share the key bit sets with the keyboard, so
    // a focus loss releases them too.
    for (const Mapping& m : kButtons) {
        if (m.button == button) SetKey(m.key, down);
    }
}

void SdlInputSource::OnControllerAxis(int axis, int value) {
    GamepadState& pad = next_.gamepad;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            pad.leftStick.x = AxisValue(value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            pad.leftStick.y = -AxisValue(value);  // SDL counts down, the game counts up
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // A trigger runs from 0 to 1, so a negative reading counts as not pulled.
            pad.leftTrigger = std::max(0.0f, AxisValue(value));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            pad.rightTrigger = std::max(0.0f, AxisValue(value));
            break;
        default:
            break;
    }
}

}  // namespace rd
