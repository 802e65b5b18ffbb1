/*
 * Decodes the P2, P3, P5 and P6 formats into a true-colour bitmap. Header reads the magic and
 * three numbers and leaves the reader at the first sample; readPixels then scales each sample from
 * the header's maximum to a byte. A sample that cannot be read fails the reader, which is checked
 * once at the end.
 */
#include "platform/bitmap/codecs/ppm.h"

#include "platform/bitmap/codecs/text_numbers.h"
#include "platform/bitmap/image_size.h"

namespace pelorin {
namespace {

uint32_t readNumber(ByteReader& in) {
    // Blanks and comments may alternate, and a comment runs to the end of its line.
    for (skipAnyOf(in, BLANK_CHARACTERS); in.accept("#"); skipAnyOf(in, BLANK_CHARACTERS)) skipPast(in, "\n");
    return readDigits(in, 10);
}

struct Header {
    explicit Header(ByteReader& in) : magic(asText(in.take(2))) {
        for (uint32_t* field : {&width, &height, &maximum}) *field = readNumber(in);
        // No more than one, as a raw sample may itself have the value of a blank.
        in.skip(1);  // one blank
    }

    bool isText() const { return magic == "P2" || magic == "P3"; }
    bool isGrey() const { return magic == "P2" || magic == "P5"; }

    bool isValid() const {
        return (isText() || isGrey() || magic == "P6") && isAcceptableImageSize(width, height) && maximum > 0 &&
               maximum <= UINT16_MAX;
    }

    std::string_view magic;
    uint32_t width = 0, height = 0, maximum = 0;
};

uint32_t readSample(ByteReader& in, const Header& header) {
    // A maximum above 255 makes raw samples two bytes, high byte first.
    if (!header.isText()) return header.maximum <= UINT8_MAX ? in.u8() : in.u16();
    return readNumber(in);
}

void readPixels(ByteReader& in, const Header& header, BitmapRecord& bitmap) {
    const bool isGrey = header.isGrey();
    const auto sample = [&] { return scaledToByte(readSample(in, header), header.maximum); };
    for (int y = 0; y < bitmap.height; ++y) {
        const PixelRow row = bitmap.rowFromTop(y);
        for (int x = 0; x < bitmap.width; ++x) {
            const uint8_t first = sample();
            putColour(row, x, isGrey ? PixelColour{first, first, first} : PixelColour{first, sample(), sample()});
        }
    }
}

}  // namespace

std::optional<BitmapRecord> decodePPM(Bytes file) {
    ByteReader in(file, ByteOrder::BIG);
    const Header header(in);
    // Every pixel takes at least one byte, so a file that is too short is refused before the
    // bitmap is created.
    if (!header.isValid() || in.remaining() < size_t{header.width} * header.height) return std::nullopt;
    auto bitmap = gbmCreateImage(header.width, header.height, TRUE_COLOUR_DEPTH);
    readPixels(in, header, *bitmap);
    if (in.failed()) return std::nullopt;
    return bitmap;
}

}  // namespace pelorin
