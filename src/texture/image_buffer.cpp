/*
 * Fills, converts and scales the bitmap record that an image reader works on. Depth changes are
 * left to the bitmap library, which takes the record over and gives back a new one.
 */
#include "texture/image_buffer.h"

#include <algorithm>

#include "texture/resample.h"

namespace pelorin {
namespace {

void copyAndClearRest(Bytes source, PixelRow target) {
    // The count of bytes copied is where clearing starts, so a short source leaves zeros and not
    // old pixels.
    std::ranges::fill(target.subspan(ByteReader(source).copyTo(target)), 0);
}

}  // namespace

ImageBuffer::ImageBuffer(int64_t width, int64_t height, int bitsPerPixel)
    : ImageBuffer(gbmCreateImage(width, height, bitsPerPixel)) {}

void ImageBuffer::setPalette(const PaletteEntries& entries, int count) {
    // Clearing first makes the entries past the count black, even if an earlier palette had set
    // them.
    image_.palette = {};
    for (int i = 0; i < std::min(count, PALETTE_SIZE); ++i) {
        image_.palette[i] = {entries[i].red, entries[i].green, entries[i].blue};
    }
}

PaletteEntries ImageBuffer::getPalette(int count) const {
    PaletteEntries entries{};
    for (int i = 0; i < std::min(count, PALETTE_SIZE); ++i) {
        entries[i] = {image_.palette[i].blue, image_.palette[i].green, image_.palette[i].red};
    }
    return entries;
}

void ImageBuffer::setData(Bytes source) {
    copyAndClearRest(source, image_.data);
}

void ImageBuffer::setRow(Bytes source, int y) {
    if (y >= 0 && y < height()) copyAndClearRest(source, row(y));
}

void ImageBuffer::toRGB24() {
    image_ = gbmExpandTo24(std::move(image_));
}

void ImageBuffer::reduceColors() {
    image_ = gbmReduceTo4(std::move(image_));
}

void ImageBuffer::scale(int newWidth, int newHeight) {
    toRGB24();
    ImageBuffer scaled(newWidth, newHeight, TRUE_COLOUR_DEPTH);
    // When the new size is refused the picture keeps its old size, but it has 24 bits by now.
    if (isEmpty() || scaled.isEmpty()) return;

    // The resampler is told no stride, so the rows are first joined without their padding;
    // setRow() below puts each one back at the stride of the new buffer.
    std::vector<uint8_t> packed;
    for (int y = 0; y < height(); ++y)
        packed.insert(packed.end(), row(y).data(), row(y).data() + TRUE_COLOUR_SIZE * width());
    packed = resampleTexels(packed, TRUE_COLOUR_SIZE, {width(), height()}, {newWidth, newHeight});
    ByteReader rows(packed);
    for (int y = 0; y < newHeight; ++y) scaled.setRow(rows.take(TRUE_COLOUR_SIZE * newWidth), y);
    *this = std::move(scaled);
}

}  // namespace pelorin
