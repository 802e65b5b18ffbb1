#pragma once

#include <optional>

#include "platform/bitmap/bitmap_record.h"

namespace pelorin {

// Colour or grey, raw or as text, with up to 16 bits to a sample.
std::optional<BitmapRecord> decodePPM(Bytes file);

}  // namespace pelorin
