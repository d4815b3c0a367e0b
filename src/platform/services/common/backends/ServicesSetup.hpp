// ServicesSetup: the online services the program starts with: the real ones when services.json
// says where they are, the embedded local ones otherwise.
#pragma once

#include <filesystem>

#include "platform/services/common/OnlineServices.hpp"
#include "platform/services/common/ServiceSettings.hpp"

namespace rd {

// The real services for these settings: device login, cloud sign-in and REST database.
OnlineServices MakeRealServices(const ServiceSettings& settings);
// This machine's user, and the database in dataFolder/cloud.sqlite3.
OnlineServices MakeLocalServices(const std::filesystem::path& dataFolder);

// Reads configFolder/services.json: real services when it is there and right; local ones when
// there is none, or (with a warning saying what is wrong) when it cannot be used.
OnlineServices MakeOnlineServices(const std::filesystem::path& dataFolder,
                                  const std::filesystem::path& configFolder);

}  // namespace rd
