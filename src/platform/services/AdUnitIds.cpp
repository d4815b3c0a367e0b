// AdUnitIds: the settings file checked where it is read; ids are never logged.
#include "platform/services/AdUnitIds.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

namespace rd {

Result<AdUnitIds> ReadAdUnitIds(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kServiceSettingsFile;
    std::error_code missing;
    if (folder.empty() || !std::filesystem::exists(file, missing)) {
        return Result<AdUnitIds>::Success({});
    }
    std::ifstream in(file);
    if (!in) return Result<AdUnitIds>::Failure("cannot read " + file.string());
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        return Result<AdUnitIds>::Failure(file.string() + " is not a JSON object");
    }
    AdUnitIds ids;
    const auto ads = settings.find("ads");
    if (ads == settings.end()) return Result<AdUnitIds>::Success(ids);
    if (!ads->is_object())
        return Result<AdUnitIds>::Failure("\"ads\" in " + file.string() + " is not an object");
    const std::pair<const char*, std::string*> fields[] = {
        {"bannerUnitId", &ids.banner}, {"interstitialUnitId", &ids.interstitial}};
    for (const auto& [key, target] : fields) {
        const auto value = ads->find(key);
        if (value == ads->end()) continue;
        if (!value->is_string()) {
            return Result<AdUnitIds>::Failure(std::string("\"ads.") + key + "\" in " +
                                              file.string() + " is not a text");
        }
        *target = value->get<std::string>();
    }
    return Result<AdUnitIds>::Success(std::move(ids));
}

}  // namespace rd
