/*
 * Reads a bitmap out of C source text. The part before the first brace gives the picture's size
 * and the element width. The numbers after it are read row by row through one shared reader, whose
 * failure is checked once at the end.
 */
#include "platform/bitmap/codecs/xbm.h"

#include "platform/bitmap/codecs/text_numbers.h"
#include "platform/bitmap/image_size.h"

namespace pelorin {
namespace {

// The number that the first "#define" of a name with this ending gives; 0 when there is none.
uint32_t definedValue(Bytes declarations, std::string_view ending) {
    ByteReader in(declarations);
    for (skipPast(in, "#define"); !in.failed(); skipPast(in, "#define")) {
        skipAnyOf(in, BLANK_CHARACTERS);
        const std::string_view name = asText(in.take(asText(in.rest()).find_first_of(BLANK_CHARACTERS)));
        skipAnyOf(in, BLANK_CHARACTERS);
        if (name.ends_with(ending)) return readDigits(in, 10);
    }
    return 0;
}

uint32_t readElement(ByteReader& in) {
    do {
        skipAnyOf(in, BLANK_CHARACTERS);
    } while (in.accept(","));
    return readDigits(in, in.accept("0x") || in.accept("0X") ? 16 : 10);
}

// The leftmost pixel of an element is its lowest bit.
void readRow(ByteReader& in, int elementBits, PixelRow row) {
    uint32_t element = 0;
    for (size_t x = 0; x < row.size(); ++x, element >>= 1) {
        // Each row starts with a fresh element, so unused high bits at a row's end are dropped:
        // with a width of 10 and 8-bit elements, pixels 8 and 9 come from the second element.
        if (x % elementBits == 0) element = readElement(in);
        row[x] = element & 1;
    }
}

}  // namespace

std::optional<BitmapRecord> decodeXBM(Bytes file) {
    ByteReader in(file);
    const Bytes declarations = in.take(asText(file).find('{'));
    in.skip(1);
    const uint32_t width = definedValue(declarations, "width"), height = definedValue(declarations, "height");
    const int elementBits = asText(declarations).find(" short ") == std::string_view::npos ? 8 : 16;
    // An element takes at least one character, so a 16 by 16 picture of bytes needs 32; a shorter
    // file is refused before the bitmap is allocated.
    if (!isAcceptableImageSize(width, height) || in.remaining() < width * height / elementBits) return std::nullopt;

    auto bitmap = gbmCreateImage(width, height, INDEXED_DEPTH, INK_ON_PAPER);
    for (int y = 0; y < bitmap->height; ++y) readRow(in, elementBits, bitmap->rowFromTop(y).first(width));
    if (in.failed()) return std::nullopt;
    return bitmap;
}

}  // namespace pelorin
