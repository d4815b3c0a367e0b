// CarSpecsLoader: the resource text, parsed into records, with each failure named once.
#include "profile/CarSpecsLoader.hpp"

#include "platform/core/Debug.hpp"
#include "platform/resources/JsonUtility.hpp"
#include "platform/resources/Resources.hpp"

namespace rd {

std::optional<CarSpecsListInJson> LoadCarSpecs(int cars) {
    std::optional<std::string> text = Resources::LoadText(kCarSpecsResource);
    if (!text) {
        Debug::LogError("Car specs: the resource ", kCarSpecsResource,
                        " could not be read; the built-in catalogue stays");
        return std::nullopt;
    }
    Result<CarSpecsListInJson> parsed = JsonUtility::FromJson<CarSpecsListInJson>(*text);
    if (!parsed) {
        Debug::LogError("Car specs: ", kCarSpecsResource, " is not valid: ", parsed.error(),
                        "; the built-in catalogue stays");
        return std::nullopt;
    }
    const auto count = parsed.value().carSpecsInJson.size();
    if (count < static_cast<std::size_t>(cars)) {
        Debug::LogError("Car specs: ", kCarSpecsResource, " holds ", count, " cars, ", cars,
                        " are needed; the built-in catalogue stays");
        return std::nullopt;
    }
    return std::move(parsed).value();
}

}  // namespace rd
