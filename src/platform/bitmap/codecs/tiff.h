#pragma once

#include <optional>

#include "platform/bitmap/bitmap_record.h"
#include "platform/bitmap/image_size.h"

namespace pelorin {

// The pages of a TIFF file; none for any other file.
std::vector<ImageSize> listTIFFPages(Bytes file);

std::optional<BitmapRecord> decodeTIFFPage(Bytes file, int page);

}  // namespace pelorin
