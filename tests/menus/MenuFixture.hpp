// MenuFixture: the real menu scene on the scripted input, with a player's taps and keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FreshGame.hpp"
#include "menus/GameUi.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace rd {

class GameObject;

// The menu's own statics and the clock as a new process finds them.
struct FreshMenu : test::FreshGame {
    FreshMenu();
};

// Each test starts from a fresh game, profile, menu and clock, whether the binary runs its tests
// one per process or all in one. A test prepares the stored profile (PrepareGuestProfile, then
// StoreProfile) before it opens the menu with Open().
class MenuFixture : public ::testing::Test, FreshMenu {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    MenuFixture();
    ~MenuFixture() override;

    // A guest profile whose changes the menu's start reads back.
    static void PrepareGuestProfile();
    static void StoreProfile();
    void Open();
    void Frame(int count = 1);
    // Long enough for any panel's open or close animation.
    void Settle() { Frame(20); }
    // Presses and releases the pointer on the middle of the object at this path.
    void Tap(const std::string& path);
    void Key(KeyCode key);
    // The panel shown for a screen is active and open (not closing).
    bool IsOpen(const std::string& panelPath) const;
    // The one panel of the menu that is open, by object name ("" for none, "+" for several).
    std::string OpenPanel() const;
    std::string Label(const std::string& path) const;
    bool Shown(const std::string& path) const;  // active in the hierarchy
    // The menu's screen by screen: goes there the way a player would, as tests need.
    void GoTo(Scr screen);

    std::unique_ptr<Engine> engine = std::make_unique<Engine>(5);
    ScriptedInput* script = nullptr;
    GameUi* menu = nullptr;
};

}  // namespace rd
