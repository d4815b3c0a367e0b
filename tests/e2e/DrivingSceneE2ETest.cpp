// The driving scene started on its own, as `--scene GamePlay` starts it: no menu has built the
// profile, and the vehicle still drives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FreshGame.hpp"
#include "StoreTestSupport.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/store/PreferenceStoreSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"
#include "scenes/SceneCatalog.hpp"

namespace rd::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// As a new process finds the game, whatever other tests of this binary ran before.
class DrivingSceneAlone : public ::testing::Test, FreshGame {};

TEST_F(DrivingSceneAlone, StartedWithoutTheMenusTheVehicleDrivesByItsCarsRatings) {
    ASSERT_TRUE(GameShop::IS().CurSpeed.empty()) << "nothing has built the profile yet";
    TempFolder folder("e2e");
    auto engine = std::make_unique<Engine>(9);
    auto source = std::make_unique<ScriptedInput>();
    ScriptedInput* input = source.get();
    InstallPreferenceStore(*engine, folder.path());
    InstallPlatform(*engine, PlatformDevices{std::move(source), nullptr, nullptr});
    RegisterGameScenes();
    Debug::ClearCapture();
    ASSERT_TRUE(SceneManager::LoadScene("GamePlay"));
    engine->RunFrame(kFrame);

    // The start screen's button, tapped as a player taps it.
    GameObject* start = GameObject::Find("GamePlayCanvas/StartPanel/Start");
    ASSERT_NE(start, nullptr);
    engine->GetSystem<UiSystem>()->layout().Run();
    input->PointerDown(start->GetComponent<RectTransform>()->screenRect().center());
    engine->RunFrame(kFrame);
    input->PointerUp();
    for (int frame = 0; frame < 300; ++frame)
        engine->RunFrame(kFrame);

    EXPECT_FALSE(Debug::Captured("no ratings"));
    const GameShop& shop = GameShop::IS();
    ASSERT_FALSE(shop.CurSpeed.empty());
    EXPECT_TRUE(shop.isAuto) << "the accelerator the menus start with";
    GameObject* vehicle = GameObject::Find("Player");
    ASSERT_NE(vehicle, nullptr);
    const Player* player = vehicle->GetComponent<Player>();
    EXPECT_EQ(player->maxSPD, shop.CurSpeed[0] * 2 / 10);
    EXPECT_GT(player->spd, 0.5f * player->maxSPD) << "up to speed after five seconds";
    EXPECT_GT(M::mDistance, 100) << "five seconds of driving";
    Application::Quit();
    engine->RunFrame(kFrame);
}

}  // namespace
}  // namespace rd::test
