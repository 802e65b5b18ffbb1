#pragma once

#include "platform/runtime/strings.h"

namespace pelorin {

// Copies `src` to `dst`, decompressing it if it is gzip-compressed. The result is 0, or 1 on failure; `dst` then does
// not exist.
int gunzipFile(const IString& src, const IString& dst, bool toDisk);

inline int gunzipToMemoryFile(const IString& src, const IString& dst) {
    return gunzipFile(src, dst, false);
}

inline int gunzipToDiskFile(const IString& src, const IString& dst) {
    return gunzipFile(src, dst, true);
}

}  // namespace pelorin
