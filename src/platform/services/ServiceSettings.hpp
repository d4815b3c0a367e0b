// ServiceSettings: the endpoints and application keys of the real online services, read from
// the optional services.json in the settings folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/GameFiles.hpp"
#include "platform/core/Result.hpp"

namespace rd {

enum class CloudWriteMode {
    PerChild,  // one PUT per child: what the cloud save issues, write by write
    Batched,   // the writes of a frame under one parent as one multi-path PATCH
};

// Secrets among them (client token, API key) are held in memory only and never logged.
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

// Parses the text of a settings file; the error names the field, never a value. None when the
// file names no key of the online services (it may hold only the ads' unit ids).
Result<std::optional<ServiceSettings>> ParseServiceSettings(const std::string& text);

// folder/services.json: none when the file does not exist or names no online service; a failure
// when it cannot be read or is wrong. A file that other users may read is logged as a warning
// and still used.
Result<std::optional<ServiceSettings>> LoadServiceSettings(const std::filesystem::path& folder);

// http is allowed only to this machine (tests); everything else must be https.
bool IsAllowedServiceUrl(const std::string& url);

}  // namespace rd
