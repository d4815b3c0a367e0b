// PreferenceStoreSystem: the frame-end and quit writes of PlayerPrefs.
#include "platform/store/PreferenceStoreSystem.hpp"

#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace rd {

PreferenceStoreSystem::PreferenceStoreSystem(const std::filesystem::path& dataFolder) {
    // The result is not needed here: after a failed open the store still works from memory.
    PlayerPrefs::Open(dataFolder);
}

PreferenceStoreSystem::~PreferenceStoreSystem() {
    PlayerPrefs::Close();
}

void PreferenceStoreSystem::EndFrame() {
    if (!PlayerPrefs::HasUnsavedChanges()) return;
    const auto now = std::chrono::steady_clock::now();
    // A Save that fails at 5.0 s sets retryAt_ to 6.0 s, so frames before then leave the changes
    // waiting in memory.
    if (now < retryAt_) return;
    if (!PlayerPrefs::Save()) retryAt_ = now + kRetryDelay;
}

void PreferenceStoreSystem::Quit() {
    PlayerPrefs::Save();
}

void InstallPreferenceStore(Engine& engine, const std::filesystem::path& dataFolder) {
    engine.AddSystem(std::make_unique<PreferenceStoreSystem>(dataFolder));
}

}  // namespace rd
