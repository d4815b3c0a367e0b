// AdAndReminderSetup: settings read once at start; the house network needs no network at all;
// the notification sender is looked up once on PATH.
#include "app/AdAndReminderSetup.hpp"

#include "online/HouseAds.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/AdUnitIds.hpp"
#include "platform/services/DesktopNotifications.hpp"
#include "platform/services/HouseAdNetwork.hpp"
#include "platform/services/backends/LibnotifyBus.hpp"
#include "platform/services/backends/SystemdUserTimers.hpp"

namespace rd {

namespace {
constexpr const char* kAppName = "Rescue Drive";
}  // namespace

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

void InstallNotifications(Engine& engine, const std::filesystem::path& dataFolder) {
    std::vector<std::string> sender;
    if (std::string program = FindProgram("notify-send"); !program.empty()) {
        sender = DesktopNotifications::NotifySend(std::move(program), kAppName);
    }
    engine.AddSystem(std::make_unique<DesktopNotifications>(
        dataFolder, std::make_unique<SystemdUserTimers>(), std::make_unique<LibnotifyBus>(kAppName),
        std::move(sender)));
}

}  // namespace rd
