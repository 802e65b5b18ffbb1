/*
 * Turns the size limits of a request into a factor for the picture's sides, or into a whole
 * divisor for decoders that can only reduce.
 */
#include "texture/image_request.h"

#include <algorithm>
#include <utility>

namespace pelorin {
namespace {

constexpr double MIN_SCALE = 0.00001;

// The smallest m for which length / m, truncated, is within the limit.
int64_t fittingDivisor(int64_t length, int64_t limit) {
    // For a length of 1000 and a limit of 300 this is 1000 / 301 + 1 = 4, giving 250; a divisor of
    // 3 would give 333.
    return length / (limit + 1) + 1;
}

}  // namespace

double ImageRequest::scaleFactor(int width, int height, int unit) const {
    // One negative limit is enough to switch off both.
    if (maxWidth < 0 || maxHeight < 0 || width <= 0 || height <= 0) return 1.0;
    double widthLimit = maxWidth, heightLimit = maxHeight;
    if (matchOrientation && (width > height) != (maxWidth > maxHeight)) std::swap(widthLimit, heightLimit);

    // The side that needs more reduction decides. A larger unit gives finer steps: 1000 against
    // 300 with unit 8 gives 8 / 27, about 296.
    const int64_t divisor = std::max(fittingDivisor(int64_t{width} * unit, widthLimit),
                                     fittingDivisor(int64_t{height} * unit, heightLimit));
    switch (fitMode) {
    case FIT_DIVISOR_LOOSE:
        return static_cast<double>(unit) / std::max<int64_t>(divisor - 1, 1);
    case FIT_DIVISOR:
        return static_cast<double>(unit) / divisor;
    case FIT_CONTINUOUS:
        // The lower bound keeps a limit of 0 from giving 0, by which wholeDivisor() would divide.
        return std::max(std::min(widthLimit / width, heightLimit / height), MIN_SCALE);
    }
    return 1.0;
}

int ImageRequest::wholeDivisor(int width, int height) const {
    return static_cast<int>(std::max(1.0 / scaleFactor(width, height), 1.0));
}

}  // namespace pelorin
