/*
 * Joins pictures into one page and writes it as an RGB PNG through libpng's simplified interface;
 * a failure to open, write or close ends in the same exception.
 */
#include "browser/snapshot.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/runtime/files.h"

namespace pelorin {
namespace {

// Widths add up and the tallest height wins: 640x480 beside 320x240 gives 960x480. Row 0 is the
// bottom one, so shorter pictures stand on the page's lower edge.
PixelBlock sideBySide(std::span<const PixelBlock> pictures) {
    ISize size;
    for (const PixelBlock& picture : pictures) {
        size = {size.width + picture.size.width, std::max(size.height, picture.size.height)};
    }
    PixelBlock page(size);
    int left = 0;
    for (const PixelBlock& picture : pictures) {
        for (int y = 0; y < picture.size.height; ++y) {
            std::copy_n(picture.bytes.data() + picture.offsetOf(0, y), picture.offsetOf(picture.size.width, 0),
                        page.bytes.data() + page.offsetOf(left, y));
        }
        left += picture.size.width;
    }
    return page;
}

}  // namespace

void writeSnapshot(const std::filesystem::path& file, std::span<const PixelBlock> pictures) {
    const PixelBlock page = sideBySide(pictures);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = page.size.width;
    image.height = page.size.height;
    image.format = PNG_FORMAT_RGB;
    // Cast before negating, as the stride is unsigned; a negative one tells libpng that the buffer
    // starts with the bottom row.
    const auto bottomRowFirst = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));

    File stream = openFile(file, "wb");
    // Closing counts as part of writing, since buffered bytes may fail only then.
    if (stream && png_image_write_to_stdio(&image, stream.get(), 0, page.bytes.data(), bottomRowFirst, nullptr) &&
        closeFile(std::move(stream))) {
        return;
    }
    throw std::runtime_error("cannot write " + file.string() + ": " +
                             (PNG_IMAGE_FAILED(image) ? image.message : std::strerror(errno)));
}

}  // namespace pelorin
