// MenuPanelsFixture: the menu panels on a test canvas, a frozen clock, a guest's profile, and
// starts of the game that can be repeated in one process.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "FreshGame.hpp"
#include "MenuGestures.hpp"
#include "MenuPanelsScene.hpp"
#include "StoreTestSupport.hpp"
#include "menus/AddFuel.hpp"
#include "menus/UpgradeCars.hpp"
#include "platform/Platform.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/clock/TickStamp.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/PreferenceStoreSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"

namespace rd::test {

class MenuPanelsTest : public ::testing::Test, FreshGame {
  protected:
    // 2024-05-01 or so: any fixed reading does, as long as every test starts from it.
    static constexpr std::uint64_t kStart = 638'500'000'000'000'000;

    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        Clock::Freeze(kStart);
        Debug::ClearCapture();
    }
    void TearDown() override {
        engine.reset();
        Clock::Reset();
    }

    // What happens before the menu's components start: the store opens, the guest is signed in
    // and the profile is built from the catalogue and the slot.
    virtual void BeforeTheMenu() {}

    // One start of the game: a fresh engine on the same data folder, the profile rebuilt, the
    // scene loaded and its first frame run (the components' Start).
    void StartGame() {
        engine.reset();
        engine = std::make_unique<Engine>(3);
        Screen::SetSize(1280, 720);
        auto source = std::make_unique<ScriptedInput>();
        script = source.get();
        InstallPlatform(*engine, PlatformDevices{std::move(source), nullptr, nullptr});
        InstallPreferenceStore(*engine, folder.path());
        PlayerPrefs::SetString("LoginMode", loginMode);
        GameShop::IS().InitShop();
        BeforeTheMenu();
        SceneManager::Register(kMenuPanelsScene, BuildMenuPanelsScene);
        ASSERT_TRUE(SceneManager::LoadScene(kMenuPanelsScene));
        Frame();
        upgrades = GameObject::Find("Menu")->GetComponent<UpgradeCars>();
        fuel = GameObject::Find("Menu")->GetComponent<AddFuel>();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(1.0 / 60.0);
    }
    // Moves the frozen clock and lets a frame see it.
    void Wait(std::int64_t seconds) {
        Clock::AdvanceSeconds(seconds);
        Frame();
    }
    // A tap as a finger makes it, on the button at this path; waits for panels to open first.
    void Tap(const std::string& path) {
        Frame(15);
        TapButton(*engine, *script, path);
    }
    static bool Shown(const std::string& path) { return GameObject::Find(path) != nullptr; }
    static std::string TextAt(const std::string& path) {
        GameObject* object = GameObject::Find(path);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text() : "(no label at " + path + ")";
    }
    // A stamp as the store holds it, this many seconds before the clock's reading.
    static std::string StampSecondsAgo(std::int64_t seconds) {
        return TickStampText(Clock::Now() -
                             static_cast<std::uint64_t>(seconds) * Clock::kTicksPerSecond);
    }

    std::string loginMode = "Guest";  // the save slot of the next start
    TempFolder folder{"menu-panels"};
    std::unique_ptr<Engine> engine;
    ScriptedInput* script = nullptr;
    UpgradeCars* upgrades = nullptr;
    AddFuel* fuel = nullptr;
};

}  // namespace rd::test
