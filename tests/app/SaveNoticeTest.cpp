// SaveNotice: shown over every scene from a save that fails until one succeeds.
#include "app/SaveNotice.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/Platform.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/PreferenceStoreSystem.hpp"
#include "platform/ui/Text.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

// A file-size limit makes the store's writes fail the way a full disk does.
class FullDisk {
  public:
    FullDisk() {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &roomy_);
        rlimit tight = roomy_;
        tight.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &roomy_); }

  private:
    rlimit roomy_{};
};

class SaveNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "notice-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        engine = std::make_unique<Engine>(1);
        InstallPreferenceStore(*engine, folder);
        InstallPlatform(*engine);
        for (const char* scene : {"First", "Second"})
            SceneManager::Register(scene, [] { GameObject::Create("Thing"); });
        notice = SaveNotice::Create();
        SceneManager::LoadScene("First");
        Frames(2);
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(folder);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(1.0 / 60);
    }
    // The notice's line as the player sees it: empty while it is hidden.
    std::string Shown() const {
        GameObject* line = GameObject::Find("SaveNotice");
        return line && line->GetComponent<Text>() ? line->GetComponent<Text>()->text() : "";
    }

    fs::path folder;
    std::unique_ptr<Engine> engine;
    SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, AFullDiskShowsTheNoticeOverEveryScene) {
    EXPECT_EQ(Shown(), "");
    {
        const FullDisk full;
        PlayerPrefs::SetInt("TotalCoins", 1100);
        Frames(2);
        EXPECT_EQ(Shown(), "Progress cannot be saved: disk full");
        SceneManager::LoadScene("Second");
        Frames(2);
        EXPECT_EQ(Shown(), "Progress cannot be saved: disk full") << "kept across the load";
    }
    // The store retries on its own; the first write that goes through takes the notice away.
    EXPECT_TRUE(PlayerPrefs::Save());
    Frames(1);
    EXPECT_EQ(Shown(), "");
}

TEST_F(SaveNoticeTest, EachProblemHasItsOwnLineAndNoneHasNone) {
    EXPECT_EQ(SaveNotice::TextFor(PlayerPrefs::SaveProblem::None), "");
    for (const auto problem :
         {PlayerPrefs::SaveProblem::DiskFull, PlayerPrefs::SaveProblem::Unwritable,
          PlayerPrefs::SaveProblem::HeldByAnother}) {
        EXPECT_TRUE(SaveNotice::TextFor(problem).starts_with("Progress cannot be saved: "));
    }
}

}  // namespace
}  // namespace rd
