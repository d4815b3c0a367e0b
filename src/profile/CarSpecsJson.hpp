// CarSpecsInJson and CarSpecsListInJson: the records of the cars' ratings resource.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/resources/JsonFields.hpp"

namespace rd {

// Describes the car ratings resource as plain structs, each with a JsonFields tuple that pairs a
// JSON key with the member it belongs to. The list record holds the car records, so parsing the
// outer object fills the inner ones through their own tuples.
struct CarSpecsInJson {
    std::int32_t CarNumber = 0;
    std::string CarName;
    float CurSpeed = 0;
    float CurSteer = 0;
    float CurBrake = 0;
    float CurAccln = 0;
    float MaxSpeed = 0;
    float MaxSteer = 0;
    float MaxBrake = 0;
    float MaxAccln = 0;

    // A new member needs its own entry here, since the mapping between keys and members is spelled
    // out by hand.
    static constexpr auto JsonFields() {
        using R = CarSpecsInJson;
        return std::tuple{
            JsonField{"CarNumber", &R::CarNumber}, JsonField{"CarName", &R::CarName},
            JsonField{"CurSpeed", &R::CurSpeed},   JsonField{"CurSteer", &R::CurSteer},
            JsonField{"CurBrake", &R::CurBrake},   JsonField{"CurAccln", &R::CurAccln},
            JsonField{"MaxSpeed", &R::MaxSpeed},   JsonField{"MaxSteer", &R::MaxSteer},
            JsonField{"MaxBrake", &R::MaxBrake},   JsonField{"MaxAccln", &R::MaxAccln}};
    }
};

struct CarSpecsListInJson {
    std::vector<CarSpecsInJson> carSpecsInJson;  // empty until a resource is read

    static constexpr auto JsonFields() {
        return std::tuple{JsonField{"carSpecsInJson", &CarSpecsListInJson::carSpecsInJson}};
    }
};

}  // namespace rd
