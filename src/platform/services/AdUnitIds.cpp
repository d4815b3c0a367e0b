// AdUnitIds: the settings file checked where it is read; ids are never logged.
#include "platform/services/AdUnitIds.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

namespace rd {

// Reads the two ad unit ids from a settings folder, keeping absent settings apart from broken
// ones. An empty folder path or a missing file succeeds with empty ids, while a file that does not
// open, is not a JSON object or holds an id of another type fails. The messages name the file and
// the key but leave the value out.
Result<AdUnitIds> ReadAdUnitIds(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kServiceSettingsFile;
    std::error_code missing;
    if (folder.empty() || !std::filesystem::exists(file, missing)) {
        return Result<AdUnitIds>::Success({});
    }
    std::ifstream in(file);
    if (!in) return Result<AdUnitIds>::Failure("cannot read " + file.string());
    // The false turns parse exceptions off: malformed text comes back as a discarded value, tested
    // next.
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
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
