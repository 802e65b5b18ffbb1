// The platform's services that read a picture from a named file. None of them writes to the standard streams.
#pragma once

#include <optional>

#include "platform/bitmap/bitmap_record.h"
#include "platform/bitmap/codecs/icon.h"
#include "platform/runtime/strings.h"

namespace pelorin {

// A list of extensions has a blank on both sides of each: " .gif .bmp ". This is what to search one for: the name from
// its last "." on, in lower case and between blanks.
IString extensionKey(std::string_view fileName);

// The bitmap library. The name's extension chooses the decoder.
std::optional<BitmapRecord> gbmReadFile(const IString& fileName);
IString gbmExtensions();

// The icon loader.
std::optional<PointerInfo> WinLoadFileIcon(const IString& fileName);

}  // namespace pelorin
