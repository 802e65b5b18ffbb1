#pragma once

#include <optional>

#include "platform/bitmap/bitmap_record.h"
#include "platform/bitmap/image_size.h"

namespace pelorin {

// Nothing unless the file is a PNG.
std::optional<ImageSize> sizeOfPNG(Bytes file);

// A bitmap has no alpha: a transparent pixel shows the colour that is stored for it.
std::optional<BitmapRecord> decodePNG(Bytes file);

}  // namespace pelorin
