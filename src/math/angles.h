#pragma once

#include <cmath>
#include <numbers>

namespace pelorin {

constexpr float toDegrees(float radians) {
    return static_cast<float>(radians * (180 / std::numbers::pi));
}

constexpr float toRadians(float degrees) {
    return static_cast<float>(degrees * (std::numbers::pi / 180));
}

// Without the fraction and without full turns; the sign stays.
inline double wholeDegrees(double degrees) {
    return std::fmod(std::trunc(degrees), 360);
}

}  // namespace pelorin
