// ServiceSettings: the endpoints and application keys of the real online services, as the
// optional services.json in the settings folder gives them.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/core/GameFiles.hpp"

namespace rd {

enum class CloudWriteMode {
    PerChild,  // one PUT per child: what the cloud save issues, write by write
    Batched,   // the writes of a frame under one parent as one multi-path PATCH
};

// Read from the file by LoadServiceSettings (backends/ServiceSettingsFile.hpp). Secrets among
// them (client token, API key) are held in memory only and never logged.
struct ServiceSettings {
    std::string graphUrl = "https://graph.facebook.com";
    std::string graphVersion = "v19.0";
    std::string appId;
    std::string clientToken;
    std::string authUrl = "https://identitytoolkit.googleapis.com";
    std::string tokenUrl = "https://securetoken.googleapis.com";
    std::string apiKey;
    std::string databaseUrl;
    CloudWriteMode writeMode = CloudWriteMode::PerChild;
    std::chrono::milliseconds timeout{10000};
};

inline constexpr const char* kServiceSettingsFile = game_file::kServiceSettings;
// Far more than any settings file needs: a larger one is refused unread.
inline constexpr std::size_t kMaxSettingsFileBytes = 1 << 20;

}  // namespace rd
