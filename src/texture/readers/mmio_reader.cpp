/*
 * Picks one image out of a multimedia file, as pixels or as a texture, and tells which media type
 * a file has and which extensions the providers name. A texture is read just like a plain image
 * and only converted at the end. Media types that arrive as bare numbers pass one check before
 * use.
 */
#include "texture/readers/mmio_reader.h"

#include <bit>
#include <cstdlib>

namespace pelorin {
namespace {

// An image this far from the wanted size is no better than the first.
constexpr int64_t FARTHEST_DISTANCE = 1'000'000;

int chooseImage(std::span<const ImageSize> images, const ImageRequest& request) {
    int chosen = 0;
    int64_t bestDistance = FARTHEST_DISTANCE;
    for (size_t i = 0; i < images.size(); ++i) {
        const auto [width, height] = images[i];
        // As unsigned numbers, so that NO_LIMIT admits every image.
        const bool fits =
            width <= static_cast<uint32_t>(request.maxWidth) && height <= static_cast<uint32_t>(request.maxHeight);
        const int64_t distance =
            std::abs(request.maxWidth - int64_t{width}) + std::abs(request.maxHeight - int64_t{height});
        // Only a strictly smaller distance replaces the choice, so the earlier of two equally near
        // images stays, and image 0 if none qualifies. For 100 by 100, a 64 by 64 image is 72 away
        // and a 128 by 128 one 56; the larger wins only under FIT_DIVISOR_LOOSE.
        if ((fits || request.fitMode == FIT_DIVISOR_LOOSE) && distance < bestDistance) {
            chosen = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return chosen;
}

IString extensionList(MediaType mediaType, std::initializer_list<MMIOProvider> providers, bool withRepeats) {
    IString list;
    for (const MMIOProvider provider : providers) {
        for (const MMIOFormat& format : mmioGetFormats(mediaType, provider)) {
            const IString extension = lowerCaseCopy(format.defaultExtension);
            if (withRepeats || list.find(extension) == IString::npos) list += " ." + extension;
        }
    }
    return list.empty() ? list : list + ' ';
}

}  // namespace

ImageBuffer readMMIOImage(const ImageRequest& request) {
    const std::optional<MMIOFile> file = mmioOpen(request.fileName);
    if (!file) return {};
    return ImageBuffer(file->read(chooseImage(file->images, request)));
}

std::unique_ptr<GLTexture> readMMIOTexture(const ImageRequest& request) {
    return makeTexture(readMMIOImage(request));
}

MediaType toMMIOMediaType(int value) {
    // A media type is a single bit, so 3, with two bits set, becomes MEDIA_UNKNOWN.
    const bool isKnown = value > 0 && value <= MEDIA_MOVIE && std::has_single_bit(static_cast<unsigned>(value));
    return isKnown ? static_cast<MediaType>(value) : MEDIA_UNKNOWN;
}

MediaType identifyMMIOFile(const IString& fileName) {
    static IString lastIdentifiedName;
    static std::optional<MMIOFormat> lastFormatInfo;
    // A failed identification is remembered too, as an empty lastFormatInfo, so repeating the
    // question doesn't repeat the call.
    if (fileName != lastIdentifiedName) {
        lastFormatInfo = mmioIdentifyFile(fileName);
        lastIdentifiedName = fileName;
    }
    if (!lastFormatInfo || lastFormatInfo->code == PLAIN_FILE_PROCEDURE) return MEDIA_UNKNOWN;
    return toMMIOMediaType(lastFormatInfo->mediaType);
}

IString collectMMIOExtensions(int mediaType) {
    return extensionList(toMMIOMediaType(mediaType), {MMIO_PROCEDURE}, false);
}

IString collectAllMultimediaExtensions(int mediaType) {
    return extensionList(toMMIOMediaType(mediaType), {MMIO_PROCEDURE, MMIO_CODEC, MMIO_DEVICE}, false);
}

IString listMMIOImageExtensions() {
    return extensionList(MEDIA_IMAGE, {MMIO_PROCEDURE}, true);
}

}  // namespace pelorin
