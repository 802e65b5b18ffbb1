#pragma once

#include <cstdint>

#include "platform/runtime/strings.h"

namespace pelorin {

// How a reader may reduce a picture.
enum FitMode : uint8_t {
    FIT_DIVISOR_LOOSE,  // by a whole divisor, one less than would fit
    FIT_DIVISOR,        // by the smallest whole divisor that fits
    FIT_CONTINUOUS,     // by any factor, which may also enlarge
};

// What a reader is asked for. The limits are a wish: a reader may give a larger picture.
struct ImageRequest {
    static constexpr int NO_LIMIT = -1;

    IString fileName{};
    int maxWidth = NO_LIMIT;
    int maxHeight = NO_LIMIT;
    FitMode fitMode = FIT_DIVISOR;
    bool matchOrientation = false;  // the larger limit applies to the picture's longer side

    // What a picture's size should be multiplied by to meet the request. A divisor is counted in parts of 1 / unit.
    double scaleFactor(int width, int height, int unit = 1) const;

    // The whole number of times by which the picture is too large; at least 1.
    int wholeDivisor(int width, int height) const;
};

}  // namespace pelorin
