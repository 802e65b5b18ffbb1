/*
 * Decodes a PCX file, or gives nothing if that fails.
 */
#pragma once

#include <optional>

#include "platform/bitmap/bitmap_record.h"

namespace pelorin {

std::optional<BitmapRecord> decodePCX(Bytes file);

}  // namespace pelorin
