// AdAndReminderSetup: settings read once at start; the house network needs no network at all;
// the notification sender is looked up once on PATH.
#include "app/AdAndReminderSetup.hpp"

#include "online/HouseAds.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/ads/AdUnitIds.hpp"
#include "platform/services/ads/HouseAdNetwork.hpp"
#include "platform/services/notifications/DesktopNotifications.hpp"
#if !defined(__EMSCRIPTEN__)
#include "platform/services/notifications/backends/LibnotifyBus.hpp"
#include "platform/services/notifications/backends/SystemdUserTimers.hpp"
#endif

namespace rd {

void InstallAdNetwork(Engine& engine, const std::filesystem::path& settingsFolder) {
    auto network = std::make_unique<HouseAdNetwork>(GameHouseAds());
    Result<AdUnitIds> ids = ReadAdUnitIds(settingsFolder);
    if (ids) {
        network->units = std::move(ids).value();
    } else {
        Debug::LogWarning("Ads: ", ids.error(), "; the ads run without unit ids");
    }
    engine.AddSystem(std::move(network));
}

#if defined(__EMSCRIPTEN__)
// A page has no notifications of its own: the reminder stays in the store and the game shows it.
void InstallNotifications(Engine&, const std::filesystem::path&) {}
#else
void InstallNotifications(Engine& engine, const std::filesystem::path& dataFolder) {
    constexpr const char* kAppName = "Rescue Drive";
    std::vector<std::string> sender;
    if (std::string program = FindProgram("notify-send"); !program.empty()) {
        sender = DesktopNotifications::NotifySend(std::move(program), kAppName);
    }
    engine.AddSystem(std::make_unique<DesktopNotifications>(
        dataFolder, std::make_unique<SystemdUserTimers>(), std::make_unique<LibnotifyBus>(kAppName),
        std::move(sender)));
}
#endif

}  // namespace rd
