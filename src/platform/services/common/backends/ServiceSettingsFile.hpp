// ServiceSettingsFile: reading services.json into the service settings, and which addresses
// the services may be sent to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Result.hpp"
#include "platform/services/common/ServiceSettings.hpp"

namespace rd {

// Parses the text of a settings file; the error names the field, never a value. None when the
// file names no key of the online services (it may hold only the ads' unit ids).
Result<std::optional<ServiceSettings>> ParseServiceSettings(const std::string& text);

// folder/services.json: none when the file does not exist or names no online service; a failure
// when it cannot be read or is wrong. A file that other users may read is logged as a warning
// and still used.
Result<std::optional<ServiceSettings>> LoadServiceSettings(const std::filesystem::path& folder);

// An https address with a host, or an http one whose host is this machine (tests): the address
// is parsed as curl will read it, so the host checked is the one the keys and tokens go to.
bool IsAllowedServiceUrl(const std::string& url);

}  // namespace rd
