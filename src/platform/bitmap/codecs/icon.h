#pragma once

#include <optional>

#include "platform/bitmap/bitmap_record.h"

namespace pelorin {

struct PointerInfo {
    std::optional<BitmapRecord> colourBitmap;   // missing from a monochrome OS/2 icon
    std::optional<BitmapRecord> pointerBitmap;  // of an OS/2 icon: the AND mask above the XOR mask
};

// An OS/2 icon or pointer, or a Windows icon. Of several versions in a file it is the largest, and of those the
// deepest. At least one of the bitmaps is there.
std::optional<PointerInfo> decodeIcon(Bytes file);

}  // namespace pelorin
