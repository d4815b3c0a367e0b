// CarSpecsLoader: the resource text, parsed into records and checked, with each failure named once.
#include "profile/CarSpecsLoader.hpp"

#include <charconv>
#include <string>

#include "platform/core/Debug.hpp"
#include "platform/core/LogText.hpp"
#include "platform/core/NumberChars.hpp"
#include "platform/resources/JsonUtility.hpp"
#include "platform/resources/Resources.hpp"
#include "profile/CarCatalogue.hpp"

namespace rd {

namespace {

// Empty when the records the game uses (the first `cars`) each have a name and ratings that
// are finite numbers from kLowestRating to kHighestRating; else what is wrong with the first
// one that does not.
std::string CheckRecords(const CarSpecsListInJson& list, int cars) {
    for (int i = 0; i < cars; ++i) {
        const CarSpecsInJson& record = list.carSpecsInJson[static_cast<std::size_t>(i)];
        const std::string which = "record " + std::to_string(i);
        if (record.CarName.empty()) return which + " has no CarName";
        for (const CarRating& rating : kCarRatings) {
            const float value = record.*rating.record;
            // Written so that NaN fails too.
            if (!(value >= kLowestRating && value <= kHighestRating)) {
                char number[32];
                const auto written = NumberChars(number, number + sizeof number, value);
                return which + " (\"" + LogSafe(record.CarName) + "\") has " +
                       std::string{rating.name} + " " + std::string(number, written.ptr) +
                       ", not a rating from 0 to 10";
            }
        }
    }
    return {};
}

}  // namespace

std::optional<CarSpecsListInJson> LoadCarSpecs(int cars) {
    std::optional<std::string> text = Resources::LoadText(kCarSpecsResource, kMaxCarSpecsBytes);
    if (!text) {
        Debug::LogError("Car specs: the resource ", kCarSpecsResource,
                        " could not be read; the built-in catalogue stays");
        return std::nullopt;
    }
    return ParseCarSpecs(*text, cars);
}

std::optional<CarSpecsListInJson> ParseCarSpecs(std::string_view text, int cars) {
    Result<CarSpecsListInJson> parsed = JsonUtility::FromJson<CarSpecsListInJson>(text);
    if (!parsed) {
        // The parser quotes what it read, which may be any bytes at all.
        Debug::LogError("Car specs: ", kCarSpecsResource,
                        " is not valid: ", LogSafe(parsed.error()),
                        "; the built-in catalogue stays");
        return std::nullopt;
    }
    const auto count = parsed.value().carSpecsInJson.size();
    if (count < static_cast<std::size_t>(cars)) {
        Debug::LogError("Car specs: ", kCarSpecsResource, " holds ", count, " cars, ", cars,
                        " are needed; the built-in catalogue stays");
        return std::nullopt;
    }
    if (const std::string wrong = CheckRecords(parsed.value(), cars); !wrong.empty()) {
        Debug::LogError("Car specs: ", kCarSpecsResource, ": ", wrong,
                        "; the built-in catalogue stays");
        return std::nullopt;
    }
    return std::move(parsed).value();
}

}  // namespace rd
