// Tests of the SDL input source: SDL events as the game's keys, pointer, touches, pad and text.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/backends/SdlInputSource.hpp"

namespace rd::test {
namespace {

// Feeds hand-made SDL events to an SdlInputSource and checks what Input answers after the next
// frame. The fixture installs the source in a fresh engine and keeps a pointer to it; the helpers
// build an event and hand it straight to HandleEvent, and Frame then makes the result readable.
// Only the controller test goes through SDL's event queue. The screen is fixed at 1280 by 720
// because the expected pointer and touch positions are worked out from that size.
class SdlInputSourceTest : public ::testing::Test {
  protected:
    SdlInputSourceTest() {
        Screen::SetSize(1280, 720);
        auto owned = std::make_unique<SdlInputSource>();
        // The raw pointer is taken before the move, since InstallInput is given the ownership; the
        // tests keep using it to send events.
        source = owned.get();
        InstallInput(*engine, std::move(owned));
    }
    void Frame() { engine->RunFrame(1.0 / 60.0); }

    static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    void Send(const SDL_Event& e) { source->HandleEvent(e); }
    // A finger event at (x, y), each in 0..1 of the window.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    void Press(SDL_Keycode sym) { Send(Key(SDL_KEYDOWN, sym)); }
    void Release(SDL_Keycode sym) { Send(Key(SDL_KEYUP, sym)); }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>(1);
    SdlInputSource* source = nullptr;
};

TEST_F(SdlInputSourceTest, KeysGoDownOnceAndUpOnce) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    // Escape and the back key share one KeyCode; each case ends with its key released, so the next
    // one starts from idle.
    const Case cases[] = {{SDLK_UP, KeyCode::UpArrow},    {SDLK_LEFT, KeyCode::LeftArrow},
                          {SDLK_w, KeyCode::W},           {SDLK_d, KeyCode::D},
                          {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
                          {SDLK_SPACE, KeyCode::Space},   {SDLK_p, KeyCode::P},
                          {SDLK_7, KeyCode::Alpha7},      {SDLK_F11, KeyCode::F11}};
    for (const Case& c : cases) {
        Press(c.sym);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << static_cast<int>(c.key);
        EXPECT_TRUE(Input::GetKey(c.key));
        Send(Key(SDL_KEYDOWN, c.sym, true));  // the keyboard's repeat
        Frame();
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << "a repeat is not a new press";
        EXPECT_TRUE(Input::GetKey(c.key));
        Release(c.sym);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

TEST_F(SdlInputSourceTest, ArrowsAndWasdDriveTheAxes) {
    Press(SDLK_d);
    Press(SDLK_UP);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
    // The old directions are let go in the same frame as the opposite ones are pressed, so a key
    // wrongly left held would spoil the -1 expected below.
    Release(SDLK_d);
    Release(SDLK_UP);
    Press(SDLK_LEFT);
    Press(SDLK_s);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1);
}

TEST_F(SdlInputSourceTest, AQuickTapInsideOneFrameIsNotLost) {
    Press(SDLK_SPACE);
    Release(SDLK_SPACE);
    // Both events arrive before the frame, so the source has to remember the edges; the key's
    // final state alone, up, would show nothing.
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(SdlInputSourceTest, TheMouseIsThePointerFromTheBottomLeft) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 20;
    Send(move);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 20;
    Send(down);
    Frame();
    // SDL counts y from the top, Input from the bottom: 720 - 20 = 700.
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 700, 0}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The mouse SDL makes up from a finger must not be a second pointer.
    SDL_Event fake = down;
    fake.type = SDL_MOUSEBUTTONUP;
    fake.button.which = SDL_TOUCH_MOUSEID;
    Send(fake);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    Send(up);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    Send(wheel);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mouseScrollDelta().y, 2);
}

TEST_F(SdlInputSourceTest, FingersAreTouchesThroughTheirPhases) {
    Finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "fingers are numbered from 0";
    // x is 0.5 * 1280 = 640; y is turned over, (1 - 0.25) * 720 = 540.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{640, 540}));
    Finger(SDL_FINGERDOWN, 901, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 900, 0.75f, 0.25f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Finger(SDL_FINGERUP, 900, 0.75f, 0.25f);
    Frame();
    // Searched by fingerId, since finger 1 is still down and the place of the ended touch in the
    // list is not part of the check.
    bool ended = false;
    for (const Touch& t : Input::touches())
        ended |= t.fingerId == 0 && t.phase == TouchPhase::Ended;
    EXPECT_TRUE(ended);
}

// A quick tap on a phone's glass goes down and up between two frames.
TEST_F(SdlInputSourceTest, ATapShorterThanAFrameStillTouchesForOneFrame) {
    Finger(SDL_FINGERDOWN, 700, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 700, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 701, 0.25f, 0.5f);  // a second quick tap gets a number of its own
    Finger(SDL_FINGERUP, 701, 0.25f, 0.5f);
    // Both fingers have gone down and up by now; this frame shows them as Began and the end waits
    // for the next, so code that reads touches once a frame sees both phases.
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{640, 360}));
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
    Frame();
    for (const Touch& t : Input::touches())
        EXPECT_EQ(t.phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // A finger held over a frame still lifts at once.
    Finger(SDL_FINGERDOWN, 702, 0.5f, 0.5f);
    Frame();
    Finger(SDL_FINGERUP, 702, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputSourceTest, TypingEditingAndPastingReachTheTextFields) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Three bytes, an h and a two-byte UTF-8 accented e, fit the event's fixed array with their
    // terminator.
    std::strcpy(text.text.text, "h\xc3\xa9");
    Send(text);
    Press(SDLK_BACKSPACE);
    // For text a repeat counts, unlike for GetKeyDown: the two events give two backspaces.
    Send(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true));  // held down: it repeats
    Press(SDLK_RETURN);
    Frame();
    // The editing keys join the typed characters in order of arrival, and Return reads as a line
    // feed.
    EXPECT_EQ(Input::inputString(), "h\xc3\xa9\b\b\n");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(SdlInputSourceTest, LosingFocusLetsGoOfEverything) {
    Press(SDLK_w);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    Send(down);
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Stands for the release of what is held, because the window may not be sent the real releases
    // while another one has the focus.
    Send(focus);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Release(SDLK_w);  // the release the window sends on return changes nothing
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
}

// A virtual controller plugged in, used and pulled out, through SDL's own event queue.
TEST_F(SdlInputSourceTest, AControllerPluggedInSteersAndItsButtonsStandForKeys) {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    // Updating first makes SDL turn the pad's state into queued events; they are then handed to
    // the source, and the frame runs last so that it sees them.
    auto pump = [&] {
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Send(e);
        Frame();
    };
    pump();
    EXPECT_TRUE(source->controllerConnected());
    // 32767 is the top of SDL's axis range; all four changes go in before one pump, so their edges
    // share a frame.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    pump();
    EXPECT_GT(Input::GetAxisRaw("Horizontal"), 0.9f);
    EXPECT_GT(Input::GetAxisRaw("Vertical"), 0.9f) << "the right trigger accelerates";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space)) << "south button: the siren";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P)) << "start: pause";
    // The test's own handle is closed before the device goes; the pump then brings the removal to
    // the source.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_FALSE(source->controllerConnected());
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "a pulled-out pad lets go of its buttons";
    // The stick was never moved back to the centre, so the zero comes from the removal.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

}  // namespace
}  // namespace rd::test
