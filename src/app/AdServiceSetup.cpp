// AdServiceSetup: settings read once at start; the house network needs no network at all.
#include "app/AdServiceSetup.hpp"

#include "online/HouseAds.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/AdUnitIds.hpp"
#include "platform/services/HouseAdNetwork.hpp"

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

}  // namespace rd
