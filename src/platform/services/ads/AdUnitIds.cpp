// AdUnitIds: the settings file checked where it is read; ids are never logged.
#include "platform/services/ads/AdUnitIds.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/Debug.hpp"
#include "platform/services/common/ServiceSettings.hpp"

namespace rd {

Result<AdUnitIds> ReadAdUnitIds(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kServiceSettingsFile;
    if (folder.empty()) return Result<AdUnitIds>::Success({});
    const Result<std::optional<std::string>> text = ReadGameFile(file, kMaxSettingsFileBytes);
    if (!text) {
        // The online services' reader of the same file warns of it once; the ads go without ids.
        Debug::Log("Ads: ", text.error());
        return Result<AdUnitIds>::Success({});
    }
    if (!text.value()) return Result<AdUnitIds>::Success({});
    const nlohmann::json settings = nlohmann::json::parse(*text.value(), nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        return Result<AdUnitIds>::Failure(file.string() + " is not a JSON object");
    }
    AdUnitIds ids;
    const std::pair<const char*, std::string*> fields[] = {
        {"banner_ad_unit_id", &ids.banner}, {"interstitial_ad_unit_id", &ids.interstitial}};
    for (const auto& [key, target] : fields) {
        const auto value = settings.find(key);
        if (value == settings.end()) continue;
        if (!value->is_string()) {
            return Result<AdUnitIds>::Failure(std::string("\"") + key + "\" in " + file.string() +
                                              " is not a text");
        }
        *target = value->get<std::string>();
    }
    return Result<AdUnitIds>::Success(std::move(ids));
}

}  // namespace rd
