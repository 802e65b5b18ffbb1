#pragma once

#include <optional>

#include "platform/bitmap/bitmap_record.h"

namespace pelorin {

// The first frame, without the rest of the file's screen. Only a GIF89a can have a transparent index.
std::optional<BitmapRecord> decodeGIF(Bytes file);

}  // namespace pelorin
