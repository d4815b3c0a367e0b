// End to end with the embedded services: sign in with this machine's account, win a run, quit;
// lose the local Facebook slot; sign in again and the cloud load brings the progress back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "FreshGame.hpp"
#include "StoreTestSupport.hpp"
#include "app/autopilot/Autopilot.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "menus/GameUi.hpp"
#include "online/FirebaseDatabaseSaveData.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/services/common/backends/ServicesSetup.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/PreferenceStoreSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"
#include "profile/SaveSlot.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/SignInScene.hpp"

namespace rd::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// What the menu scene does at its start for the cloud (open the slot, save it, ask for the
// cloud save when signed in with Facebook), with the cloud saver on it. Registered only while
// the catalogue has no menu scene of its own.
class MenuStart : public Behaviour {
  public:
    void Start() override {
        GameShop::IS().InitShop();
        GameShop::IS().Save();
        if (PlayerPrefs::GetString("LoginMode") == "Facebook") {
            GameUi::saveDataToFirebaseDatabase = true;
        }
    }
};

// One start of the game, from the sign-in screen, on the embedded local services.
class Session {
  public:
    explicit Session(const fs::path& folder) {
        auto source = std::make_unique<ScriptedInput>();
        input = source.get();
        InstallPreferenceStore(*engine, folder);
        InstallPlatform(*engine, PlatformDevices{std::move(source), nullptr, nullptr});
        InstallServices(*engine, MakeLocalServices(folder));
        RegisterGameScenes();
        if (!SceneManager::IsRegistered("GameUi")) {
            SceneManager::Register("GameUi", [] {
                GameObject* menu = GameObject::Create("MenuStandIn");
                menu->AddComponent<MenuStart>();
                menu->AddComponent<FirebaseDatabaseSaveData>();
            });
        }
        SceneManager::LoadScene(kSignInScene);
        engine->RunFrame(kFrame);
        driver = std::make_unique<Autopilot>(*input, *engine->GetSystem<UiSystem>(),
                                             DriveStyle::Clean, Autopilot::Goal{});
    }
    ~Session() {
        Application::Quit();
        engine->RunFrame(kFrame);
        engine.reset();
        PlayerPrefs::Close();
    }

    bool Until(const std::function<bool()>& done, int frames, bool driving = false) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            if (driving) driver->Step();
            engine->RunFrame(kFrame);
        }
        return done();
    }
    void Frames(int count) {
        Until([] { return false; }, count);
    }
    // The cloud sign-in completes on a worker thread, in real time: frames a millisecond apart.
    bool SignedInUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            engine->RunFrame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
        return done();
    }
    void Tap(const std::string& path) {
        driver->Tap(path);
        Until([] { return false; }, 2, true);
    }
    std::string SceneName() const { return SceneManager::GetActiveScene()->name(); }
    bool Shown(const std::string& path) const {
        GameObject* object = GameObject::Find(path);
        return object && object->activeInHierarchy();
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>(3);
    ScriptedInput* input = nullptr;
    std::unique_ptr<Autopilot> driver;
};

class CloudRoundTrip : public ::testing::Test, FreshGame {
  protected:
    TempFolder folder{"cloud-e2e"};
};

TEST_F(CloudRoundTrip, TheCloudLoadBringsBackARunWonBeforeTheLocalSlotWasLost) {
    {
        Session first(folder.path());
        first.Tap(signin::kSocialButton);
        ASSERT_TRUE(first.SignedInUntil([&] { return first.SceneName() == "GameUi"; }))
            << "a first sign-in has no cloud node and goes straight to the menu";
        EXPECT_EQ(PlayerPrefs::GetString("LoginMode"), "Facebook");
        first.Frames(150);  // the menu's cloud save of the new profile
        SceneManager::LoadScene("QuickStart");
        ASSERT_TRUE(first.Until(
            [&] {
                GameObject* canvas = GameObject::Find("GamePlayCanvas");
                GamePlayUI* run = canvas ? canvas->GetComponent<GamePlayUI>() : nullptr;
                return run && run->GameOverScreenShown;
            },
            60 * 200, true));
        ASSERT_EQ(GameObject::Find("GamePlayCanvas/GameOverPanel/Result/Headline")
                      ->GetComponent<Text>()
                      ->text(),
                  "You Won");
        ASSERT_EQ(PlayerPrefs::GetInt("FbTotalCoins"), 1100) << "the run paid into the Fb slot";
        first.Tap("GamePlayCanvas/GameOverPanel/Result/Main");
        ASSERT_TRUE(first.Until([&] { return first.SceneName() == "GameUi"; }, 10));
        first.Frames(150);  // the menu's cloud save of the won run
    }
    {
        ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
        for (const SlotKey& key : SlotKeys(kFacebookSlot))
            PlayerPrefs::DeleteKey(key.key);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
    }
    GameShop::IS().mTotalCoins = 1000;  // a new process starts from the creation values
    Session second(folder.path());
    ASSERT_FALSE(PlayerPrefs::HasKey("FbTotalCoins"));
    second.Tap(signin::kSocialButton);
    ASSERT_TRUE(second.SignedInUntil([&] { return second.Shown(signin::kNickNamePanel); }))
        << "cloud data but no nickname: the nickname panel";
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalCoins"), 1100);
    EXPECT_EQ(PlayerPrefs::GetInt("FbTotalDiamonds"), 150);
    for (int mission = 0; mission < 3; ++mission) {
        EXPECT_EQ(PlayerPrefs::GetInt(
                      "FbCityLevelMissionCompleted[0][0][" + std::to_string(mission) + "]", -1),
                  1);
    }
    EXPECT_EQ(PlayerPrefs::GetFloat("FbCurSpeed[0]"), 4.0f);
    EXPECT_EQ(PlayerPrefs::GetString("FbCarName[0]"), "Fire Truck 01");
    second.input->Type("Kim");
    second.Frames(1);
    second.Tap(signin::kStartButton);
    second.Frames(1);
    EXPECT_EQ(second.SceneName(), "GameUi");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerNickName"), "Kim");
}

}  // namespace
}  // namespace rd::test
