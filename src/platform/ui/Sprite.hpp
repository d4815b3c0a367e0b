// Sprite: the built-in vector pictures an Image can show, chosen by name.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace rd {

// The renderer draws each of these as a vector shape; None is a plain filled rect.
enum class SpriteId {
    None,
    RoundedPanel,
    Star,
    WhiteStar,
    YellowStar,
    BottleFull,
    BottleEmpty,
    Lock,
    Coin,
    Diamond,
    SirenOn,
    SirenOff,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Checkmark,
    Circle,
    TimeTrialMissionIcon,
    NoSirenMissionIcon,
    NoAccidentMissionIcon,
    WithFireTruckMissionIcon,
    WithAmbulanceMissionIcon,
    WithEmergencyCarMissionIcon,
    WithPoliceCarMissionIcon,
};

struct SpriteName {
    SpriteId id;
    std::string_view name;
};

class Sprites {
  public:
    // Every sprite with its name, in enum order.
    static std::span<const SpriteName> all();
    static std::string_view NameOf(SpriteId id);
    // Null for a name that is not built in (the caller decides whether to warn).
    static std::optional<SpriteId> Find(std::string_view name);
};

}  // namespace rd
