// SaveSlot: expanding the slot table into keys, and moving each value between the profile and
// the preference store.
#include "profile/SaveSlot.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>

#include "platform/core/NumberChars.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/CarCatalogue.hpp"
#include "profile/CarSpecsLoader.hpp"
#include "profile/Missions.hpp"
#include "profile/ProfileLimits.hpp"
#include "profile/SteeringChoice.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

namespace {

// A short table of rows, each pairing a key name with a GameShop member, is expanded into a flat
// list of keys, and saving and loading walk that list. The same expansion with another index style
// gives the cloud names, so equal positions in the lists mean the same value. Locate turns a key
// into a pointer into the live profile at the moment of use, and Writer or Reader picks the
// preference call from the pointer's type. The lists are built once and kept, so the car count
// must have its final value before their first use.
constexpr int kCities = 4;
// A double holds this limit exactly, so AcceptedValues can recognise an open-ended range by
// comparing for equality.
constexpr double kMostInteger = std::numeric_limits<std::int32_t>::max();

// Row order is key order, for the store and the cloud alike. The per-car rows must stay next to
// each other, CarName first and the ratings right after it, because Expand interleaves one
// unbroken run of them. The ranges serve IsWithinRange and AcceptedValues; Reader does not consult
// them.
std::vector<SlotRow> MakeRows() {
    using F = SlotFallback;
    using I = SlotIndices;
    constexpr SlotRange kFlag{0, 1};
    constexpr SlotRange kAmount{0, kMostInteger};  // currencies and prices
    // The last valid car index is one below the count: 16 cars give 0 to 15.
    const SlotRange carId{0, static_cast<double>(GameShop::IS().mMaxCarNo - 1)};
    std::vector<SlotRow> rows{
        {"CarSel", I::None, &GameShop::CarSel, F::InMemory, carId},
        {"IsSensor", I::None, &GameShop::isSenser, F::OnWithTiltSensor, kFlag},
        {"IsAuto", I::None, &GameShop::isAuto, F::On, kFlag},
        {"CityLevelMissionCompleted", I::Grid, &GameShop::CityLevelMissionCompleted, F::Zero,
         kFlag},
        {"CarName", I::CarBlock, &GameShop::CarName, F::InMemory, {1, kMaxNameCharacters}},
    };
    // One row per rating in kCarRatings, so a rating added there gets its keys without a change
    // here.
    for (const CarRating& rating : kCarRatings) {
        rows.push_back({rating.name,
                        I::CarBlock,
                        rating.profile,
                        F::InMemory,
                        {kLowestRating, kHighestRating}});
    }
    const SlotRow tail[] = {
        {"TotalCoins", I::None, &GameShop::mTotalCoins, F::InMemory, kAmount},
        {"TotalDiamonds", I::None, &GameShop::mTotalDiamonds, F::InMemory, kAmount},
        {"TotalFuel", I::None, &GameShop::mTotalFuel, F::InMemory, {0, kMaxFuelBottles}},
        {"IsUnlimitedFuel", I::None, &GameShop::IsUnlimitedFuel, F::InMemory, kFlag},
        {"AdsRemainingToWatchForFuelInFourHours",
         I::None,
         &GameShop::AdsRemainingToWatchForFuelInFourHours,
         F::InMemory,
         {0, kFuelAdAllowance}},
        {"AdsRemainingToWatchForCoins",
         I::None,
         &GameShop::AdsRemainingToWatchForCoins,
         F::InMemory,
         {0, kCoinAdAllowance}},
        {"CarPrice", I::Elements, &GameShop::CarPrice, F::InMemory, kAmount},
        {"CityPrice", I::Elements, &GameShop::CityPrice, F::InMemory, kAmount},
        {"WelcomeScreenShown", I::Elements, &GameShop::WelcomeScreenShown, F::Zero, kFlag},
    };
    rows.insert(rows.end(), std::begin(tail), std::end(tail));
    return rows;
}

// How indices are written: FbCarName[3] in the store, CarName(3) in the cloud.
struct IndexStyle {
    std::string_view prefix;
    char open;
    char close;
};

// Each index gets its own pair of brackets: prefix "Fb", the star grid's name and {0, 1, 2} give
// "FbCityLevelMissionCompleted[0][1][2]". An empty index list leaves just prefix and name, as in
// "FbCarSel".
std::string Indexed(const IndexStyle& style, std::string_view name, std::initializer_list<int> at) {
    std::string key{style.prefix};
    key += name;
    for (int i : at) {
        key += style.open;
        key += std::to_string(i);
        key += style.close;
    }
    return key;
}

// The standard lengths: per-car arrays have mMaxCarNo elements, per-city arrays four.
int ElementCount(const SlotField& field) {
    // CarPrice has the same member type as the two city arrays, so the member pointers themselves
    // are compared. The live array's size is not asked, which lets the keys be built before
    // InitShop has run. A new per-city array must be added to this test, or it would be given one
    // key per car.
    const bool perCity = field == SlotField{&GameShop::CityPrice} ||
                         field == SlotField{&GameShop::WelcomeScreenShown};
    return perCity ? kCities : GameShop::IS().mMaxCarNo;
}

// With the standard sizes this yields 9 single keys, 120 for the star grid, 144 per-car keys (16
// cars by 9 rows) and 24 for the price and welcome arrays: 297 in all.
std::vector<SlotKey> Expand(const IndexStyle& prefix) {
    const Missions& missions = Missions::IM();
    const int cars = GameShop::IS().mMaxCarNo;
    const auto& rows = SlotRows();
    std::vector<SlotKey> keys;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const SlotRow& row = rows[r];
        switch (row.indices) {
            case SlotIndices::None:
                keys.push_back(
                    {Indexed(prefix, row.name, {}), row.field, 0, row.fallback, row.range});
                break;
            case SlotIndices::Grid:
                for (int c = 0; c < missions.TotalCities; ++c) {
                    for (int l = 0; l < missions.TotalLevels; ++l) {
                        for (int m = 0; m < missions.TotalMissions; ++m) {
                            // The key text carries three indices but the key stores one flat
                            // index. City 1, level 2, mission 1 becomes (1 × 10 + 2) × 3 + 1 = 37.
                            const int flat = Grid3<int>::FlatIndex(c, l, m, missions.TotalLevels,
                                                                   missions.TotalMissions);
                            keys.push_back({Indexed(prefix, row.name, {c, l, m}), row.field, flat,
                                            row.fallback, row.range});
                        }
                    }
                }
                break;
            case SlotIndices::CarBlock: {
                // This row and the following per-car rows, all for car 0, then all for car 1...
                std::size_t end = r;
                // Finds the end of the run: CarName is row 4 and eight ratings follow, so end is
                // 13.
                while (end < rows.size() && rows[end].indices == SlotIndices::CarBlock)
                    ++end;
                for (int car = 0; car < cars; ++car) {
                    for (std::size_t b = r; b < end; ++b) {
                        keys.push_back({Indexed(prefix, rows[b].name, {car}), rows[b].field, car,
                                        rows[b].fallback, rows[b].range});
                    }
                }
                // The loop's own increment then lands on the first row after the run. Without this
                // jump each rating row would be expanded again as a run of its own.
                r = end - 1;
                break;
            }
            case SlotIndices::Elements:
                for (int i = 0; i < ElementCount(row.field); ++i) {
                    keys.push_back(
                        {Indexed(prefix, row.name, {i}), row.field, i, row.fallback, row.range});
                }
                break;
        }
    }
    return keys;
}

using SlotPlace = std::variant<std::int32_t*, bool*, float*, std::string*>;

// A missing element still yields a pointer of the array's element type, so the variant holds a
// typed null that IsNull can detect.
template <class T>
SlotPlace Element(std::vector<T>& array, int index) {
    return index < static_cast<int>(array.size()) ? &array[static_cast<std::size_t>(index)]
                                                  : static_cast<T*>(nullptr);
}

// Where the key's value lives in the profile; null when the array does not exist (yet).
SlotPlace Locate(GameShop& shop, const SlotKey& key) {
    // The pointer leads into the profile itself, so use it at once: resizing the array would leave
    // it dangling.
    return std::visit(
        [&](auto member) -> SlotPlace {
            auto& field = shop.*member;
            using Field = std::decay_t<decltype(field)>;
            // A grid without dimensions has size 0, so every index gives null.
            if constexpr (std::is_same_v<Field, Grid3<std::int32_t>>) {
                return key.index < field.size() ? &field.flat(key.index)
                                                : static_cast<std::int32_t*>(nullptr);
            } else if constexpr (std::is_same_v<Field, std::int32_t> ||
                                 std::is_same_v<Field, bool>) {
                // Single values ignore the key's index.
                return &field;
            } else {
                return Element(field, key.index);
            }
        },
        key.field);
}

// Dereferences without a check, so callers test IsNull first. Booleans are stored as the integers
// 1 and 0.
struct Writer {
    const std::string& key;
    void operator()(const std::int32_t* v) const { PlayerPrefs::SetInt(key, *v); }
    void operator()(const bool* v) const { PlayerPrefs::SetInt(key, *v ? 1 : 0); }
    void operator()(const float* v) const { PlayerPrefs::SetFloat(key, *v); }
    void operator()(const std::string* v) const { PlayerPrefs::SetString(key, *v); }
};

// Passes the current value as the default of the store's getter, so an absent key leaves the field
// as it was. Like Writer, it needs a pointer that is not null.
struct Reader {
    const SlotKey& slot;
    // Rows with the Zero fallback are cleared when their key is absent, so stars in memory do not
    // carry over into a slot that has none.
    void operator()(std::int32_t* v) const {
        *v = PlayerPrefs::GetInt(slot.key, slot.fallback == SlotFallback::Zero ? 0 : *v);
    }
    void operator()(bool* v) const {
        // Presence is asked first because the answer for an absent key depends on the device, not
        // on a fixed default.
        if (slot.fallback == SlotFallback::OnWithTiltSensor && !PlayerPrefs::HasKey(slot.key)) {
            *v = FirstStartSteersByTilt();
            return;
        }
        // The default 2 marks an absent key and counts as on, so a setting is off only when
        // something other than 1 or 2 is stored, such as the 0 that Writer puts there.
        const int stored = PlayerPrefs::GetInt(slot.key, 2);
        *v = stored == 1 || stored == 2;
    }
    void operator()(float* v) const { *v = PlayerPrefs::GetFloat(slot.key, *v); }
    void operator()(std::string* v) const { *v = PlayerPrefs::GetString(slot.key, *v); }
};

bool IsNull(const SlotPlace& value) {
    return std::visit([](auto* p) { return p == nullptr; }, value);
}

// Characters of UTF-8 text: every byte but the continuation bytes.
std::size_t Characters(const std::string& text) {
    // Continuation bytes have the top bits 10. The two bytes C3 A9 of one accented letter
    // therefore count once, for C3 alone.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The text ends at the pointer NumberChars returns, so the buffer needs no terminating zero.
std::string Number(double value) {
    char text[32];
    return {text, NumberChars(text, text + sizeof text, value).ptr};
}

}  // namespace

const std::vector<SlotRow>& SlotRows() {
    static const std::vector<SlotRow> rows = MakeRows();
    return rows;
}

const std::vector<SlotKey>& SlotKeys(std::string_view prefix) {
    // The transparent comparison lets find take the string_view without building a string. Map
    // entries do not move when others are added, so a returned list stays valid after another
    // prefix is expanded.
    static std::map<std::string, std::vector<SlotKey>, std::less<>> cache;
    auto found = cache.find(prefix);
    if (found == cache.end()) {
        found = cache.emplace(std::string{prefix}, Expand({prefix, '[', ']'})).first;
    }
    return found->second;
}

const std::vector<SlotKey>& CloudChildren() {
    static const std::vector<SlotKey> children = Expand({"", '(', ')'});
    return children;
}

SlotType TypeOf(const SlotKey& key) {
    // Only the member's type matters; the expression inside decltype is not evaluated, so no
    // profile is touched. Booleans, integer arrays and the star grid all fall to Integer.
    return std::visit(
        [](auto member) {
            using Field = std::decay_t<decltype(GameShop::IS().*member)>;
            if constexpr (std::is_same_v<Field, std::vector<float>>) {
                return SlotType::Float;
            } else if constexpr (std::is_same_v<Field, std::vector<std::string>>) {
                return SlotType::Text;
            } else {
                return SlotType::Integer;
            }
        },
        key.field);
}

// Returns a copy, with booleans turned into 1 or 0 to agree with TypeOf, which calls them Integer.
std::optional<SlotValue> ProfileValue(GameShop& shop, const SlotKey& key) {
    const SlotPlace place = Locate(shop, key);
    if (IsNull(place)) return std::nullopt;
    return std::visit(
        [](auto* value) -> SlotValue {
            if constexpr (std::is_same_v<decltype(value), bool*>) {
                return std::int32_t{*value ? 1 : 0};
            } else {
                return *value;
            }
        },
        place);
}

bool IsWithinRange(const SlotKey& key, const SlotValue& value) {
    const SlotRange& range = key.range;
    const auto within = [&](double number) {
        return number >= range.lowest && number <= range.highest;  // NaN is not
    };
    // The value must hold exactly the key's type: an integer offered for a float key is refused
    // even when its number lies in the range.
    switch (TypeOf(key)) {
        case SlotType::Integer:
            return std::holds_alternative<std::int32_t>(value) &&
                   within(std::get<std::int32_t>(value));
        case SlotType::Float:
            return std::holds_alternative<float>(value) && within(std::get<float>(value));
        case SlotType::Text: {
            // For names the range is 1 to 16 characters, so an empty text is refused, and one of
            // more than 64 bytes is refused before counting.
            const std::string* text = std::get_if<std::string>(&value);
            // A character takes at most four bytes: a longer text is not counted through.
            return text && text->size() <= 4 * static_cast<std::size_t>(range.highest) &&
                   within(static_cast<double>(Characters(*text)));
        }
    }
    return false;
}

std::string AcceptedValues(const SlotKey& key) {
    const SlotRange& range = key.range;
    switch (TypeOf(key)) {
        case SlotType::Integer:
            // Amounts have no limit below the integer type's own, so only the lower bound is
            // named; fuel gives "an integer from 0 to 5".
            if (range.highest == kMostInteger)
                return "an integer of at least " + Number(range.lowest);
            return "an integer from " + Number(range.lowest) + " to " + Number(range.highest);
        case SlotType::Float:
            return "a float from " + Number(range.lowest) + " to " + Number(range.highest);
        case SlotType::Text:
            return "a text of " + Number(range.lowest) + " to " + Number(range.highest) +
                   " characters";
    }
    return "its type";
}

// Matches the whole text, case included. The views returned refer to constants, so callers may
// keep them.
std::optional<std::string_view> SlotPrefixFor(std::string_view loginMode) {
    if (loginMode == stored::kLoginFacebook) return kFacebookSlot;
    if (loginMode == stored::kLoginGuest) return kGuestSlot;
    return std::nullopt;
}

void WriteSlot(GameShop& shop, std::string_view prefix) {
    // Values whose array does not exist are skipped, which leaves their stored keys untouched
    // instead of overwriting them.
    for (const SlotKey& key : SlotKeys(prefix)) {
        const SlotPlace value = Locate(shop, key);
        if (!IsNull(value)) std::visit(Writer{key.key}, value);
    }
}

// Fills only elements that already exist and creates none, so the arrays must be sized beforehand.
void ReadSlot(GameShop& shop, std::string_view prefix) {
    for (const SlotKey& key : SlotKeys(prefix)) {
        const SlotPlace value = Locate(shop, key);
        if (!IsNull(value)) std::visit(Reader{key}, value);
    }
}

}  // namespace rd
