// Multimedia I/O: file formats that are read by installed procedures, which know a file by its content.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/bitmap/bitmap_record.h"
#include "platform/bitmap/image_size.h"
#include "platform/runtime/strings.h"

namespace pelorin {

enum MediaType {
    MEDIA_IMAGE = 1,
    MEDIA_AUDIO = 2,
    MEDIA_MIDI = 4,
    MEDIA_COMPOUND = 8,
    MEDIA_OTHER = 16,
    MEDIA_UNKNOWN = 32,
    MEDIA_DIGITAL_VIDEO = 64,
    MEDIA_ANIMATION = 128,
    MEDIA_MOVIE = 256,
};

// The kinds of installed thing that name a file format.
enum MMIOProvider { MMIO_PROCEDURE, MMIO_CODEC, MMIO_DEVICE };

// The code of the procedure that takes any file that no other knows.
inline constexpr std::string_view PLAIN_FILE_PROCEDURE = "DOS ";

struct MMIOFormat {
    std::string_view code;
    MediaType mediaType = MEDIA_UNKNOWN;
    std::string_view defaultExtension;  // in capitals, without a "."
    MMIOProvider provider = MMIO_PROCEDURE;
};

std::vector<MMIOFormat> mmioGetFormats(MediaType mediaType, MMIOProvider provider = MMIO_PROCEDURE);

// Nothing when the file can't be read.
std::optional<MMIOFormat> mmioIdentifyFile(const IString& fileName);

// A file of one or more images, translated to the standard bitmap form.
struct MMIOFile {
    using Decoder = std::optional<BitmapRecord> (*)(Bytes file, int index);

    std::optional<BitmapRecord> read(int index) const { return decode(content, index); }

    MMIOFormat format;
    std::vector<ImageSize> images;
    std::vector<uint8_t> content;
    Decoder decode;
};

// Nothing unless an image procedure knows the file.
std::optional<MMIOFile> mmioOpen(const IString& fileName);

}  // namespace pelorin
