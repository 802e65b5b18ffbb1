#pragma once

#include <optional>

#include "platform/bitmap/bitmap_record.h"

namespace pelorin {

// The first image of a page segment for printers, if it is bilevel and uncompressed. A set bit is black.
std::optional<BitmapRecord> decodePSEG(Bytes file);

}  // namespace pelorin
