#pragma once

#include <optional>

#include "platform/bitmap/bitmap_record.h"

namespace pelorin {

// Planes with a palette, in half-bright or hold-and-modify mode, or of true colour. A mask is dropped.
std::optional<BitmapRecord> decodeILBM(Bytes file);

}  // namespace pelorin
