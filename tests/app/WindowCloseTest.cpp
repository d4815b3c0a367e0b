// The window's close button: SDL's quit event, through the window loop and the quit hooks, leaves
// the menu's profile in the store as "exit" leaves it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "GlFixture.hpp"
#include "StoreTestSupport.hpp"
#include "app/ProgramArguments.hpp"
#include "app/WindowLoop.hpp"
#include "app/WindowMemory.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/PreferenceStoreSystem.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/GameUiScene.hpp"

namespace rd {
namespace {

// A window as the player gets one, drawn by SDL's offscreen driver; the loop only asks whether a
// display is named.
void UseOffscreenWindows() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!std::getenv("DISPLAY")) setenv("DISPLAY", ":offscreen", 1);
    test::KeepGraphicsDriverLoaded();
}

// Quits on the game's third frame, as the menu's "exit" does.
class QuitSoon : public Behaviour {
  public:
    void Update() override {
        if (++frames_ == 3) Application::Quit();
    }

  private:
    int frames_ = 0;
};

TEST(WindowClose, TheCloseButtonSavesTheMenusProfileAsExitDoes) {
    UseOffscreenWindows();
    test::TempFolder folder{"window-close"};
    std::unique_ptr<WindowLoop> loop = WindowLoop::Open(DisplayRequest{});
    ASSERT_NE(loop, nullptr) << "no window on the offscreen driver";
    {
        Engine engine(5);
        InstallPlatform(engine, loop->TakeDevices());
        InstallPreferenceStore(engine, folder.path());
        PlayerPrefs::SetString("LoginMode", "Guest");
        SceneManager::Register(kGameUiScene, BuildGameUiScene);
        SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
        ASSERT_TRUE(SceneManager::LoadScene(kGameUiScene));
        for (int frame = 0; frame < 3; ++frame)
            engine.RunFrame(1.0 / 60.0);
        GameShop::IS().mTotalCoins = 4321;  // a change no screen has saved yet

        SDL_Event close{};
        close.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&close), 1) << SDL_GetError();
        const std::atomic<bool> interrupted{false};
        EXPECT_EQ(loop->Run(engine, interrupted), 0);
        EXPECT_TRUE(engine.finished()) << "the close ended the loop";
    }
    // The next start reads the store's file.
    Engine next(5);
    InstallPreferenceStore(next, folder.path());
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalCoins", -1), 4321);
}

// The whole program in a player's window: the size it closed at is the next start's.
TEST(WindowClose, APlayersWindowOpensNextTimeAsItClosed) {
    UseOffscreenWindows();
    test::TempFolder folder{"window-placement"};
    const int code = test::RunProgramWith(
        {"--window", "960x600", "--scene", "QuitSoon", "--data-dir", folder.path().string()}, [] {
            SceneManager::Register("QuitSoon",
                                   [] { GameObject::Create("Quit")->AddComponent<QuitSoon>(); });
        });
    EXPECT_EQ(code, 0);
    const std::optional<WindowPlacement> kept = ReadWindowPlacement(folder.path());
    ASSERT_TRUE(kept.has_value()) << "kept as the window closed";
    EXPECT_EQ(kept->width, 960);
    EXPECT_EQ(kept->height, 600);
    EXPECT_FALSE(kept->fullscreen);
}

}  // namespace
}  // namespace rd
