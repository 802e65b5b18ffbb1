#include "texture/readers/bitmap_reader.h"

#include <algorithm>

#include "platform/bitmap/bitmap_files.h"
#include "platform/bitmap/codecs/bmp.h"
#include "platform/runtime/files.h"

namespace pelorin {
namespace {

// Where a Windows bitmap states the size of the file, this kind states that of its two headers.
constexpr uint32_t HEADERS_SIZE = 78;
constexpr int RLE4_DEPTH = 4;

ImageBuffer decodeRLE4(Bytes file) {
    ByteReader in(file);
    const BitmapFileHeader header(in);
    if (header.type != BITMAP_TYPE || header.size != HEADERS_SIZE) return {};
    in.skip(4);  // size of the info header
    const uint32_t width = in.u32(), height = in.u32();
    in.skip(2);  // planes
    if (in.u16() != RLE4_DEPTH || in.u32() != BITMAP_RLE4) return {};

    in.seek(HEADERS_SIZE);
    PaletteEntries palette{};
    for (int i = 0; i < 1 << RLE4_DEPTH; ++i) palette[i] = {in.u8(), in.u8(), in.u8(), in.u8()};
    in.seek(header.pixelOffset);
    if (in.failed()) return {};

    ImageBuffer buffer(width, height, RLE4_DEPTH);
    buffer.setPalette(palette, 1 << RLE4_DEPTH);
    expandBitmapRuns(in.rest(), buffer.image());
    return buffer;
}

// Writers often give the transparent entry a colour that the picture also uses, such as black. Keyed by that colour,
// the picture would get holes, so the entry gets one that no other has.
std::optional<PixelColour> makeKeyColour(BitmapRecord& image) {
    if (!image.transparentIndex) return std::nullopt;
    PixelColour& key = image.palette[*image.transparentIndex];
    while (std::ranges::count(image.palette, key) > 1) ++key.blue;
    return key;
}

}  // namespace

ImageBuffer readBMPImage(const ImageRequest& request) {
    const auto file = readWholeFile(request.fileName);
    return file ? decodeRLE4(*file) : ImageBuffer();
}

std::unique_ptr<GLTexture> readBMPTexture(const ImageRequest& request) {
    return makeTexture(readBMPImage(request));
}

std::unique_ptr<GLTexture> readGBMTexture(const ImageRequest& request) {
    ImageBuffer buffer(gbmReadFile(request.fileName));
    const std::optional<PixelColour> key = makeKeyColour(buffer.image());
    auto texture = makeTexture(std::move(buffer));
    if (texture && key) texture->setColorKey(key->red, key->green, key->blue);
    return texture;
}

}  // namespace pelorin
