// CarModelLayout: the child order of a car model, shared by its builder, the driving car and the
// menu's road car.
#pragma once

namespace rd::carmodel {

inline constexpr int kBody = 0;    // pitched and leaned while driving
inline constexpr int kWheels = 1;  // four wheels, turned while driving
inline constexpr int kRoof = 2;    // light bar, and the ladder of a fire truck

}  // namespace rd::carmodel
