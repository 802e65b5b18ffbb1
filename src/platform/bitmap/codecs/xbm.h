#pragma once

#include <optional>

#include "platform/bitmap/bitmap_record.h"

namespace pelorin {

// C source with an array of bytes, or of shorts as in the format's older version. A set bit is black.
std::optional<BitmapRecord> decodeXBM(Bytes file);

}  // namespace pelorin
