/*
 * Reads an image file into a bitmap for a window. readPMImage() checks that the file exists,
 * readImage() picks the reader by type, and an empty buffer or an exception becomes null. The JPEG
 * and SNX readers are given the wanted depth and their result is passed on as it is; the others
 * are expanded to 24 bits. The lists here are separate from those for textures, so an extension
 * learned by one is not known to the other.
 */
#include "texture/pm_image.h"

#include <algorithm>

#include "platform/bitmap/bitmap_files.h"
#include "platform/window/graphics.h"
#include "texture/image_types.h"
#include "texture/readers/bitmap_reader.h"
#include "texture/readers/icon_reader.h"
#include "texture/readers/jpeg_reader.h"
#include "texture/readers/mmio_reader.h"
#include "texture/readers/pict_reader.h"
#include "texture/readers/snx_reader.h"
#include "texture/texture_file.h"

namespace pelorin {
namespace {

// Shared by all requests and read only when the bitmap library is used, so a change counts from
// the next such file.
bool scalesToRequest = true;

ImageBuffer readScaledGBMImage(const ImageRequest& request) {
    ImageBuffer buffer(gbmReadFile(request.fileName));
    // The library reads the full size and the reduction follows: 1000 by 400 with limits of 300
    // and FIT_DIVISOR has the factor 0.25 and becomes 250 by 100.
    if (const double factor = request.scaleFactor(buffer.width(), buffer.height()); scalesToRequest && factor != 1.0) {
        // At least 1, since a side of 3 at 0.25 would be truncated to 0.
        const auto scaled = [factor](int side) { return std::max(static_cast<int>(factor * side), 1); };
        buffer.scale(scaled(buffer.width()), scaled(buffer.height()));
    }
    return buffer;
}

ImageBuffer readBMPOrGBMImage(const ImageRequest& request) {
    ImageBuffer buffer = readBMPImage(request);
    // Without the move the conditional expression would copy the whole picture.
    return buffer.isEmpty() ? readScaledGBMImage(request) : std::move(buffer);
}

ImageBuffer inTrueColour(ImageBuffer buffer) {
    buffer.toRGB24();
    return buffer;
}

ImageBuffer readImage(const ImageRequest& request, int bitsPerPixel) {
    static ImageTypeLists lists(" .jpg .jpeg .jff .jtf ", collectAllMultimediaExtensions(MEDIA_IMAGE));
    switch (lists.typeOf(request.fileName, false)) {
    case IMAGE_MMIO:
        return inTrueColour(readMMIOImage(request));
    case IMAGE_GBM:
        return inTrueColour(readBMPOrGBMImage(request));
    case IMAGE_JPEG:
        return readJPEGImage(request, bitsPerPixel);
    case IMAGE_PICT:
        return inTrueColour(readPICTImage(request));
    case IMAGE_ICO:
        return inTrueColour(readICOImage(request));
    case IMAGE_SNX:
        return readSNXImage(request, bitsPerPixel);
    case IMAGE_UNKNOWN:
        break;
    }
    return {};
}

}  // namespace

int displayPaletteSize() {
    // Asked once and kept, so a later change of the display's palette goes unnoticed.
    static const long size = GpiQueryPaletteInfo(WinGetPS(HWND_DESKTOP));
    return static_cast<int>(size);
}

void setPMImageScaling(bool scaling) {
    scalesToRequest = scaling;
}

std::unique_ptr<PMImage> readPMImage(const ImageRequest& request, int bitsPerPixel) {
    if (!fileExists(request.fileName)) return nullptr;
    try {
        ImageBuffer buffer = readImage(request, bitsPerPixel);
        return buffer.isEmpty() ? nullptr : std::make_unique<PMImage>(std::move(buffer));
    } catch (...) {
        return nullptr;
    }
}

}  // namespace pelorin
