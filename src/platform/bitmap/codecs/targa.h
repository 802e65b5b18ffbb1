#pragma once

#include <optional>

#include "platform/bitmap/bitmap_record.h"

namespace pelorin {

// Alpha is dropped.
std::optional<BitmapRecord> decodeTarga(Bytes file);

}  // namespace pelorin
