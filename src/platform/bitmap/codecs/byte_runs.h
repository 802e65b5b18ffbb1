#pragma once

#include <optional>
#include <vector>

#include "platform/bitmap/byte_reader.h"
#include "platform/bitmap/image_size.h"

namespace pelorin {

// The pixels of one picture as a file stores them, with all their padding and planes.
inline constexpr size_t MAX_STORED_PIXEL_BYTES = 5 * MAX_IMAGE_PIXELS;

// What one run-length code stands for.
struct ByteRun {
    Bytes pattern;
    size_t times = 1;
};

// The next `size` bytes; when they are encoded, `readRun(in)` gives their runs, which may cross from row to row.
// Nothing when the input ends first. Memory is taken only as far as the input really fills it.
template <class ReadRun>
std::optional<std::vector<uint8_t>> readStoredBytes(ByteReader& in, size_t size, bool encoded, ReadRun readRun) {
    if (size > MAX_STORED_PIXEL_BYTES) return std::nullopt;
    std::vector<uint8_t> bytes;
    while (bytes.size() < size) {
        const ByteRun run = encoded ? readRun(in) : ByteRun{in.take(size)};
        if (in.failed()) return std::nullopt;
        for (size_t i = 0; i < run.times; ++i) bytes.insert(bytes.end(), run.pattern.begin(), run.pattern.end());
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace pelorin
