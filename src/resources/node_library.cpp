/*
 * Embeds the build's compressed node library as a static array, so the returned span stays valid
 * throughout the run.
 */
#include "resources/node_library.h"

namespace pelorin {

std::span<const uint8_t> compressedNodeLibrary() {
    static constexpr uint8_t BYTES[] = {
#include "node_library_bytes.inc"
    };
    return BYTES;
}

}  // namespace pelorin
