#pragma once

#include <cstdint>
#include <span>

namespace pelorin {

// node_library.wrl, gzip-compressed by the build.
std::span<const uint8_t> compressedNodeLibrary();

}  // namespace pelorin
