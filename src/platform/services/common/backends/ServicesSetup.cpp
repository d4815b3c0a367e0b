// ServicesSetup: choosing and wiring the three services.
#include "platform/services/common/backends/ServicesSetup.hpp"

#include "platform/core/Debug.hpp"
#include "platform/services/cloud/backends/LocalCloudDatabase.hpp"
#include "platform/services/cloud/backends/RestCloudDatabase.hpp"
#include "platform/services/common/backends/ServiceSettingsFile.hpp"
#include "platform/services/identity/backends/DeviceSocialLogin.hpp"
#include "platform/services/identity/backends/IdentityCloudAuth.hpp"
#include "platform/services/identity/backends/LocalAccount.hpp"

namespace rd {

// Builds the social login, cloud sign-in and database as one matching set, either real or
// embedded. MakeOnlineServices loads the settings and picks the set: a failed load or absent
// settings give the local one. In the real set the database asks the sign-in object for its token
// through a plain pointer, so that object must outlive the database's last call.
OnlineServices MakeRealServices(const ServiceSettings& settings) {
    OnlineServices services;
    services.social = std::make_unique<DeviceSocialLogin>(settings);
    auto auth = std::make_unique<IdentityCloudAuth>(settings);
    const CloudAuth* signIn = auth.get();
    // The token is asked for through a call, not copied here: none exists before a sign-in, and a
    // renewal replaces it.
    services.database =
        std::make_unique<RestCloudDatabase>(settings, [signIn] { return signIn->IdToken(); });
    // Moving the unique_ptr passes on ownership but leaves the object in place, so signIn stays
    // valid.
    services.auth = std::move(auth);
    return services;
}

OnlineServices MakeLocalServices(const std::filesystem::path& dataFolder) {
    // Both must share one identity: its token is random, and LocalCloudAuth accepts only the token
    // LocalSocialLogin hands out.
    auto identity = std::make_shared<const LocalIdentity>(LocalIdentity::OfThisUser());
    OnlineServices services;
    services.social = std::make_unique<LocalSocialLogin>(identity);
    services.auth = std::make_unique<LocalCloudAuth>(identity);
    services.database = std::make_unique<LocalCloudDatabase>(dataFolder);
    return services;
}

OnlineServices MakeOnlineServices(const std::filesystem::path& dataFolder,
                                  const std::filesystem::path& configFolder) {
    Result<std::optional<ServiceSettings>> settings = LoadServiceSettings(configFolder);
    if (!settings) {
        Debug::LogWarning("Online services: ", settings.error(),
                          "; the embedded local services are used");
        return MakeLocalServices(dataFolder);
    }
    // The load succeeded, but the inner optional is empty: a normal case, so it is logged without
    // a warning.
    if (!settings.value()) {
        Debug::Log("Online services: no settings for them in ", kServiceSettingsFile,
                   "; the embedded local services are used");
        return MakeLocalServices(dataFolder);
    }
    const ServiceSettings& real = *settings.value();
    Debug::Log("Online services: the settings file names the real services (",
               real.writeMode == CloudWriteMode::Batched ? "batched" : "per-child", " writes)");
    return MakeRealServices(real);
}

}  // namespace rd
