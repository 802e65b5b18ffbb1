#pragma once

#include <array>
#include <optional>
#include <utility>

#include "platform/bitmap/bitmap_record.h"

namespace pelorin {

// A palette as bitmap files and headers hold it.
struct PaletteEntry {
    uint8_t blue = 0, green = 0, red = 0, unused = 0;

    bool operator==(const PaletteEntry&) const = default;
};
using PaletteEntries = std::array<PaletteEntry, PALETTE_SIZE>;

// The picture that a reader assembles, with a palette or in 24 bits, before it becomes a texture.
class ImageBuffer {
public:
    ImageBuffer() = default;
    // All pixels are 0. The buffer is empty when the bitmap library refuses the size or the depth.
    ImageBuffer(int64_t width, int64_t height, int bitsPerPixel);
    // Empty when there is no record.
    explicit ImageBuffer(std::optional<BitmapRecord> image) : image_(std::move(image).value_or(BitmapRecord{})) {}

    bool isEmpty() const { return image_.data.empty(); }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    int bitsPerPixel() const { return image_.bitsPerPixel; }
    size_t stride() const { return image_.stride(); }
    size_t dataSize() const { return image_.data.size(); }
    Bytes row(int y) const { return image_.row(y); }
    PixelRow row(int y) { return image_.row(y); }
    const BitmapRecord& image() const { return image_; }
    BitmapRecord& image() { return image_; }

    // Entries from `count` on are black.
    void setPalette(const PaletteEntries& entries, int count);
    PaletteEntries getPalette(int count) const;

    // What the source does not cover becomes 0. A row outside the picture is ignored.
    void setData(Bytes source);
    void setRow(Bytes source, int y);

    void toRGB24();
    void reduceColors();
    // By nearest neighbour; the result has 24 bits.
    void scale(int newWidth, int newHeight);
    void release() { image_ = {}; }

private:
    BitmapRecord image_;
};

}  // namespace pelorin
