#include "platform/bitmap/multimedia_io.h"

#include "platform/bitmap/codecs/png.h"
#include "platform/bitmap/codecs/tiff.h"
#include "platform/runtime/files.h"

namespace pelorin {
namespace {

struct ImageProcedure {
    MMIOFormat format;
    std::vector<ImageSize> (*listImages)(Bytes file);  // none for a file of another format
    MMIOFile::Decoder decode;
};

std::vector<ImageSize> listPNGImages(Bytes file) {
    const std::optional<ImageSize> size = sizeOfPNG(file);
    return size ? std::vector{*size} : std::vector<ImageSize>();
}

// All that is installed: there are no codecs and no devices. ".tif" belongs to the bitmap library, which reads only the
// first page, so TIFF has the extension of its multi-page files here.
constexpr ImageProcedure INSTALLED[] = {
    {{"PNG ", MEDIA_IMAGE, "PNG"}, listPNGImages, [](Bytes file, int) { return decodePNG(file); }},
    {{"TIFF", MEDIA_IMAGE, "MPT"}, listTIFFPages, decodeTIFFPage},
};

}  // namespace

std::vector<MMIOFormat> mmioGetFormats(MediaType mediaType, MMIOProvider provider) {
    std::vector<MMIOFormat> formats;
    for (const auto& [format, listImages, decode] : INSTALLED) {
        if (format.mediaType == mediaType && format.provider == provider) formats.push_back(format);
    }
    return formats;
}

std::optional<MMIOFormat> mmioIdentifyFile(const IString& fileName) {
    if (!openFile(fileName, "rb")) return std::nullopt;
    const std::optional<MMIOFile> file = mmioOpen(fileName);
    return file ? file->format : MMIOFormat{PLAIN_FILE_PROCEDURE, MEDIA_OTHER, ""};
}

std::optional<MMIOFile> mmioOpen(const IString& fileName) {
    auto content = readWholeFile(fileName);
    if (!content) return std::nullopt;
    for (const auto& [format, listImages, decode] : INSTALLED) {
        std::vector<ImageSize> images = listImages(*content);
        if (!images.empty()) return MMIOFile{format, std::move(images), std::move(*content), decode};
    }
    return std::nullopt;
}

}  // namespace pelorin
