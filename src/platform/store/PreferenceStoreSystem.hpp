// PreferenceStoreSystem: opens PlayerPrefs on the data folder and writes it at each frame's end.
#pragma once

#include <chrono>
#include <filesystem>

#include "platform/core/EngineSystem.hpp"

namespace rd {

class Engine;

// Created by InstallPreferenceStore at start-up; lives as long as the engine, and closes the
// store (saving what is left) when the engine goes.
class PreferenceStoreSystem : public EngineSystem {
  public:
    // After a failed write the frame loop waits this long before trying again; Save and Quit
    // always try at once.
    static constexpr std::chrono::milliseconds kRetryDelay{1000};

    explicit PreferenceStoreSystem(const std::filesystem::path& dataFolder);
    ~PreferenceStoreSystem() override;
    PreferenceStoreSystem(const PreferenceStoreSystem&) = delete;
    PreferenceStoreSystem& operator=(const PreferenceStoreSystem&) = delete;

    void EndFrame() override;  // writes when something changed this frame (or is still unwritten)
    void Quit() override;

  private:
    std::chrono::steady_clock::time_point retryAt_{};
};

// Opens the store in dataFolder and adds the system that keeps it written.
void InstallPreferenceStore(Engine& engine, const std::filesystem::path& dataFolder);

}  // namespace rd
