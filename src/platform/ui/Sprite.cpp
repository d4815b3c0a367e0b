// Sprite: the name table of the built-in sprites.
#include "platform/ui/Sprite.hpp"

#include <array>

namespace rd {

namespace {

// Names as scene code writes them; kept in enum order so NameOf can index.
constexpr std::array kSprites{
    SpriteName{SpriteId::None, "none"},
    SpriteName{SpriteId::RoundedPanel, "panel"},
    SpriteName{SpriteId::Star, "star"},
    SpriteName{SpriteId::WhiteStar, "star_white"},
    SpriteName{SpriteId::YellowStar, "star_yellow"},
    SpriteName{SpriteId::BottleFull, "bottle_full"},
    SpriteName{SpriteId::BottleEmpty, "bottle_empty"},
    SpriteName{SpriteId::Lock, "lock"},
    SpriteName{SpriteId::Coin, "coin"},
    SpriteName{SpriteId::Diamond, "diamond"},
    SpriteName{SpriteId::SirenOn, "siren_on"},
    SpriteName{SpriteId::SirenOff, "siren_off"},
    SpriteName{SpriteId::ArrowLeft, "arrow_left"},
    SpriteName{SpriteId::ArrowRight, "arrow_right"},
    SpriteName{SpriteId::ArrowUp, "arrow_up"},
    SpriteName{SpriteId::ArrowDown, "arrow_down"},
    SpriteName{SpriteId::Checkmark, "checkmark"},
    SpriteName{SpriteId::Circle, "circle"},
    SpriteName{SpriteId::TimeTrialMissionIcon, "mission_time_trial"},
    SpriteName{SpriteId::NoSirenMissionIcon, "mission_no_siren"},
    SpriteName{SpriteId::NoAccidentMissionIcon, "mission_no_accident"},
    SpriteName{SpriteId::WithFireTruckMissionIcon, "mission_fire_truck"},
    SpriteName{SpriteId::WithAmbulanceMissionIcon, "mission_ambulance"},
    SpriteName{SpriteId::WithEmergencyCarMissionIcon, "mission_emergency_car"},
    SpriteName{SpriteId::WithPoliceCarMissionIcon, "mission_police_car"},
};

// Compares each row's id with its position at compile time: row 2 must hold Star, whose value is
// 2. A swapped, repeated or skipped row stops the build. The loop runs over the table's rows, so a
// sprite added at the end of the enum needs its row added here as well.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kSprites.size(); ++i) {
        if (static_cast<std::size_t>(kSprites[i].id) != i) return false;
    }
    return true;
}
static_assert(InEnumOrder(), "the sprite table must list the sprites in enum order");

}  // namespace

// The span views the constexpr table itself, so it stays valid for the whole run and callers need
// no copy.
std::span<const SpriteName> Sprites::all() {
    return kSprites;
}

std::string_view Sprites::NameOf(SpriteId id) {
    // The id doubles as the index, so YellowStar, value 4, reads row 4, "star_yellow". The
    // unsigned cast turns a negative id into a huge index, which then takes the "none" branch.
    const auto index = static_cast<std::size_t>(id);
    return index < kSprites.size() ? kSprites[index].name : std::string_view("none");
}

std::optional<SpriteId> Sprites::Find(std::string_view name) {
    for (const SpriteName& sprite : kSprites) {
        // The match is exact and case-sensitive. "none" is itself a row and yields SpriteId::None,
        // which differs from the null given for an unknown name.
        if (sprite.name == name) return sprite.id;
    }
    return std::nullopt;
}

}  // namespace rd
