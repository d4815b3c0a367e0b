// PreferenceStoreSystem: the store is written at the end of a frame that changed it, and at quit.
#include "platform/store/PreferenceStoreSystem.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "StoreTestSupport.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace rd::test {
namespace {

// Runs a one-component game through an engine with the store installed and watches when changes
// reach the disk. The component sets one key in its second update and another in its quit hook, so
// the tests know in which frame a change exists. The size of the write-ahead log shows whether a
// transaction was written: it grows with one and stays put without.
constexpr double kFrame = 1.0 / 60.0;

class SetsOnUpdate : public Behaviour {
  public:
    int frames = 0;
    void Update() override {
        if (++frames == 2) PlayerPrefs::SetInt("SetInFrameTwo", 2);
    }
    void OnApplicationQuit() override { PlayerPrefs::SetInt("SetAtQuit", 1); }
};

class PreferenceStoreSystemTest : public StoreTest {
  protected:
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(1);

    void SetUp() override {
        StoreTest::SetUp();
        InstallPreferenceStore(*engine, folder.path());
        GameObject::Create("Setter")->AddComponent<SetsOnUpdate>();
    }
    std::uintmax_t LogSize() const {
        // On failure file_size returns the largest uintmax_t, not 0, so the growth check below
        // needs a log that already exists after the first frame.
        std::error_code ignored;
        return fs::file_size(folder.path() / "prefs.sqlite3-wal", ignored);
    }
};

TEST_F(PreferenceStoreSystemTest, WritesAtTheEndOfTheFrameThatChangedSomethingAndOnlyThen) {
    ASSERT_TRUE(PlayerPrefs::IsWritingToFile());
    engine->RunFrame(kFrame);
    const std::uintmax_t before = LogSize();
    engine->RunFrame(kFrame);  // the frame that sets a key
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    const std::uintmax_t after = LogSize();
    EXPECT_GT(after, before);
    engine->RunFrame(kFrame);
    engine->RunFrame(kFrame);
    EXPECT_EQ(LogSize(), after);  // no change, no transaction
}

TEST_F(PreferenceStoreSystemTest, WritesWhatQuitHooksChangeAndClosesWithTheEngine) {
    engine->RunFrame(kFrame);
    Application::Quit();
    engine->RunFrame(kFrame);
    ASSERT_TRUE(engine->finished());
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    // Destroying the engine closes the store, so the key has to vanish from memory here and come
    // back from the file alone.
    engine.reset();
    EXPECT_FALSE(PlayerPrefs::IsWritingToFile());
    EXPECT_FALSE(PlayerPrefs::HasKey("SetAtQuit"));  // closed: memory is empty again

    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("SetAtQuit"), 1);
}

}  // namespace
}  // namespace rd::test
