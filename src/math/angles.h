#pragma once

#include <numbers>

namespace pelorin {

constexpr float toDegrees(float radians) {
    return static_cast<float>(radians * (180 / std::numbers::pi));
}

constexpr float toRadians(float degrees) {
    return static_cast<float>(degrees * (std::numbers::pi / 180));
}

}  // namespace pelorin
