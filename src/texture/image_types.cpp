/*
 * Chooses a reader by a file's extension and runs it to make a texture. typeOf() searches lists of
 * extensions and, if allowed, asks multimedia I/O about a file it does not find; readerOf() turns
 * the type into a function. One ImageTypeLists object serves all calls of imageFileType() and
 * learns extensions as it goes, so calls must not overlap.
 */
#include "texture/image_types.h"

#include <utility>

#include "platform/bitmap/bitmap_files.h"
#include "texture/readers/bitmap_reader.h"
#include "texture/readers/icon_reader.h"
#include "texture/readers/jpeg_reader.h"
#include "texture/readers/mmio_reader.h"
#include "texture/readers/pict_reader.h"
#include "texture/readers/snx_reader.h"

namespace pelorin {
namespace {

std::unique_ptr<GLTexture> readBMPOrGBMTexture(const ImageRequest& request) {
    auto texture = readBMPTexture(request);
    // Null from the first reader is no final failure: it knows one kind of bitmap, and the rest go
    // to the bitmap library.
    return texture ? std::move(texture) : readGBMTexture(request);
}

TextureReader readerOf(ImageFileType type) {
    switch (type) {
    case IMAGE_MMIO:
        return readMMIOTexture;
    case IMAGE_GBM:
        return readBMPOrGBMTexture;
    case IMAGE_JPEG:
        return readJPEGTexture;
    case IMAGE_PICT:
        return readPICTTexture;
    case IMAGE_ICO:
        return readICOTexture;
    case IMAGE_SNX:
        return readSNXTexture;
    case IMAGE_UNKNOWN:
        break;
    }
    return nullptr;
}

}  // namespace

ImageTypeLists::ImageTypeLists(IString jpegExtensions, IString mmioExtensions)
    : gbmExtensions_(gbmExtensions()),
      jpegExtensions_(std::move(jpegExtensions)),
      mmioExtensions_(std::move(mmioExtensions)) {}

ImageFileType ImageTypeLists::typeOf(const IString& fileName, bool byExtensionOnly) {
    // The copy of a fetched file keeps three characters of its extension, hence ".pic".
    const std::pair<std::string_view, ImageFileType> lists[] = {
        {gbmExtensions_, IMAGE_GBM},       {jpegExtensions_, IMAGE_JPEG}, {mmioExtensions_, IMAGE_MMIO},
        {" .pct .pict .pic ", IMAGE_PICT}, {" .ico ", IMAGE_ICO},         {" .snx ", IMAGE_SNX}};
    const IString key = extensionKey(fileName);
    // The order matters: an extension that is in two lists gets the type of the earlier one.
    for (const auto& [extensions, type] : lists) {
        if (extensions.find(key) != std::string_view::npos) return type;
    }
    if (byExtensionOnly || identifyMMIOFile(fileName) != MEDIA_IMAGE) return IMAGE_UNKNOWN;
    // From here on a file with this extension is found in the list without being examined, even
    // when only the extension may count. The views in `lists` may point to freed memory once the
    // string has grown, so they must not be used after this.
    mmioExtensions_ += key;
    return IMAGE_MMIO;
}

ImageFileType imageFileType(const IString& fileName, bool byExtensionOnly) {
    // Made at the first call and kept, so that learned extensions last.
    static ImageTypeLists imageTypeLists(" .jpg .jpeg .jff .jtf .jpe ", collectMMIOExtensions(MEDIA_IMAGE));
    return imageTypeLists.typeOf(fileName, byExtensionOnly);
}

std::unique_ptr<GLTexture> readTextureImage(const ImageRequest& request) {
    try {
        // The type is found inside the try block too, so an exception from the lookup also ends as
        // null.
        const TextureReader reader = readerOf(imageFileType(request.fileName, false));
        return reader ? reader(request) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace pelorin
