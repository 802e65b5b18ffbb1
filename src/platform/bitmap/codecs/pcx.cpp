/*
 * Decodes a PCX file into a true-colour or indexed bitmap. Header takes its fields in file order
 * and leaves the reader at the pixels, which are unpacked as one block. A large palette lies
 * behind them, so paletteOf can only run once they have been read. convertRow then spreads each
 * stored row, whose planes follow one another, over the bitmap.
 */
#include "platform/bitmap/codecs/pcx.h"

#include <bit>

#include "platform/bitmap/codecs/byte_runs.h"
#include "platform/bitmap/image_size.h"

namespace pelorin {
namespace {

constexpr uint8_t MAGIC = 0x0A;
constexpr uint8_t VERSION_WITHOUT_PALETTE = 3;
constexpr size_t HEADER_SIZE = 128;
constexpr size_t HEADER_COLOURS = 16;
constexpr uint16_t GREY_PALETTE_KIND = 2;
constexpr uint8_t RUN_MARK = 0xC0;
constexpr uint8_t PALETTE_MARK = 0x0C;
constexpr size_t TRAILING_PALETTE_SIZE = 1 + TRUE_COLOUR_SIZE * PALETTE_SIZE;

struct Header {
    explicit Header(ByteReader& in) : magic(in.u8()), version(in.u8()), encoded(in.u8() != 0), planeDepth(in.u8()) {
        const int left = in.u16(), top = in.u16();
        // Both edges belong to the picture: 0 to 319 is 320 pixels.
        width = in.u16() - left + 1;
        height = in.u16() - top + 1;
        in.skip(4);  // resolution
        palette = readPalette(in, HEADER_COLOURS);
        in.skip(1);
        planes = in.u8();
        planeSize = in.u16();
        isGrey = in.u16() == GREY_PALETTE_KIND;
        in.seek(HEADER_SIZE);
    }

    int depth() const { return planeDepth * planes; }
    size_t rowSize() const { return planeSize * planes; }
    bool isTrueColour() const { return planeDepth == 8 && (planes == 3 || planes == 4); }
    bool isPlanar() const { return planeDepth == 1 && planes >= 1 && planes <= INDEXED_DEPTH; }
    // Depths of 1, 2, 4 and 8 bits pass; 0 has no bit set and fails.
    bool isPacked() const { return planes == 1 && planeDepth <= INDEXED_DEPTH && std::has_single_bit(planeDepth); }

    bool isValid() const {
        // A plane's row may be longer than the width needs, but a shorter one would send
        // convertRow into the next plane or past the row.
        return magic == MAGIC && isAcceptableImageSize(width, height) && (isTrueColour() || isPlanar() || isPacked()) &&
               planeSize >= rowSizeOf(width, planeDepth);
    }

    // Members are initialised in the order of declaration, so these and planeDepth must stay in
    // file order for the constructor to read the right bytes.
    uint8_t magic, version;
    bool encoded, isGrey = false;
    uint8_t planeDepth;
    int width, height, planes;
    size_t planeSize;
    Palette palette;
};

ByteRun readRun(ByteReader& in) {
    const Bytes code = in.take(1);
    // A byte below 0xC0 is a pixel byte itself. Above, the low six bits are a count: 0xC5 repeats
    // the next byte five times. Bytes from 0xC0 up can thus only be stored as runs.
    if (code.empty() || code[0] < RUN_MARK) return {code};
    return {in.take(1), size_t{code[0]} - RUN_MARK};
}

std::optional<Palette> trailingPalette(const Header& header, Bytes afterPixels) {
    // The palette is looked for from the end of the file backwards, so other bytes may lie between
    // it and the pixels.
    if (afterPixels.size() >= TRAILING_PALETTE_SIZE) {
        ByteReader in(afterPixels.last(TRAILING_PALETTE_SIZE));
        if (in.u8() == PALETTE_MARK) return readPalette(in, PALETTE_SIZE);
    }
    return header.isGrey ? std::optional(greyPalette(header.depth())) : std::nullopt;
}

std::optional<Palette> paletteOf(const Header& header, Bytes afterPixels) {
    if (header.isTrueColour()) return Palette{};
    // Four bits make 16 colours and fit the header; five make 32 and do not.
    if (size_t{1} << header.depth() > HEADER_COLOURS) return trailingPalette(header, afterPixels);
    // Writers of black-and-white pictures often leave the palette blank.
    const bool isBlank = header.depth() == 1 && header.palette[0] == header.palette[1];
    return isBlank || header.version == VERSION_WITHOUT_PALETTE ? standardPalette(header.depth()) : header.palette;
}

void convertRow(const Header& header, Bytes from, PixelRow to) {
    const size_t planeSize = header.planeSize;
    for (int x = 0; x < header.width; ++x) {
        if (header.isTrueColour()) {
            // Red, green and blue each have a plane; a fourth is ignored.
            putColour(to, x, {from[x], from[planeSize + x], from[2 * planeSize + x]});
        } else {
            to[x] = header.isPacked() ? indexAt(from, x, header.planeDepth)
                                      : planarValueAt(from, planeSize, header.planes, x);
        }
    }
}

}  // namespace

std::optional<BitmapRecord> decodePCX(Bytes file) {
    ByteReader in(file);
    const Header header(in);
    if (!header.isValid()) return std::nullopt;
    const auto rows = readStoredBytes(in, header.rowSize() * header.height, header.encoded, readRun);
    const std::optional<Palette> palette = paletteOf(header, in.rest());
    if (!rows || !palette) return std::nullopt;

    auto bitmap = gbmCreateImage(header.width, header.height, header.isTrueColour() ? TRUE_COLOUR_DEPTH : INDEXED_DEPTH,
                                 *palette);
    ByteReader stored(*rows);
    for (int y = 0; y < header.height; ++y) convertRow(header, stored.take(header.rowSize()), bitmap->rowFromTop(y));
    return bitmap;
}

}  // namespace pelorin
