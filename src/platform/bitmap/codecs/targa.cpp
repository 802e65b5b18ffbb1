/*
 * Decodes mapped, grey and true-colour Targa files, plain or in runs. Header reads the fields in
 * file order and moves past the id and the colour map, so the reader ends at the pixels. These are
 * unpacked as one block, and convertRow then takes them in stored order while two bits of the
 * header decide where they go. Mapped and grey pixels stay indices into the palette from
 * paletteOf.
 */
#include "platform/bitmap/codecs/targa.h"

#include "platform/bitmap/codecs/byte_runs.h"
#include "platform/bitmap/codecs/packed_colour.h"
#include "platform/bitmap/image_size.h"

namespace pelorin {
namespace {

enum ImageType { MAPPED = 1, TRUE_COLOUR = 2, GREY = 3 };
constexpr uint8_t ENCODED = 0x08;  // added to the image type
constexpr uint8_t RIGHT_TO_LEFT = 0x10, TOP_DOWN = 0x20;
constexpr uint8_t REPEATED_RUN = 0x80;

bool isColourDepth(int depth) {
    return depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

struct Header {
    explicit Header(ByteReader& in) {
        const uint8_t idSize = in.u8();
        mapType = in.u8();
        imageType = in.u8();
        firstEntry = in.u16();
        entryCount = in.u16();
        entryDepth = in.u8();
        in.skip(4);  // origin
        width = in.u16();
        height = in.u16();
        depth = in.u8();
        order = in.u8();
        // The id's length comes first in the file, but the id itself follows the header.
        in.skip(idSize);
        // A map is taken even if the pixels do not use it, as it lies ahead of them. Entries fill
        // whole bytes: 15 bits take 2.
        if (mapType != 0) map = in.take(entryCount * rowSizeOf(1, entryDepth));
    }

    // Type 10 is 8 + 2, true colour in runs.
    int kind() const { return imageType & ~ENCODED; }
    size_t pixelSize() const { return rowSizeOf(1, depth); }

    // The format has no signature, so this is all that tells it from other bytes.
    bool isValid() const {
        if (mapType > 1 || !isAcceptableImageSize(width, height)) return false;
        if (kind() == MAPPED) return mapType == 1 && isColourDepth(entryDepth) && depth == 8;
        if (kind() == GREY) return depth == 8 || depth == 16;
        return kind() == TRUE_COLOUR && isColourDepth(depth);
    }

    int mapType, imageType, firstEntry, entryCount, entryDepth, width, height, depth, order;
    Bytes map;
};

PixelColour colourOf(Bytes pixel) {
    // Two bytes hold five bits a colour below an unused top bit, so 0x7C00 is full red.
    return pixel.size() >= TRUE_COLOUR_SIZE ? colourAt(pixel, 0) : ColourMasks::usualFor(pixel.size()).unpack(pixel);
}

Palette paletteOf(const Header& header) {
    if (header.kind() != MAPPED) return greyPalette(INDEXED_DEPTH);
    Palette palette{};
    ByteReader map(header.map);
    // The map starts at firstEntry: if that is 16, its first colour becomes index 16. Indices it
    // does not reach stay zero, and entries past the palette are dropped.
    for (int i = header.firstEntry; i < PALETTE_SIZE && !map.atEnd(); ++i) {
        palette[i] = colourOf(map.take(rowSizeOf(1, header.entryDepth)));
    }
    return palette;
}

ByteRun readRun(ByteReader& in, size_t pixelSize) {
    const uint8_t code = in.u8();
    // The low seven bits are one less than the count, in pixels: 0x82 repeats one pixel three
    // times, 0x02 is followed by three different ones.
    const size_t count = (code & ~REPEATED_RUN) + 1;
    return code & REPEATED_RUN ? ByteRun{in.take(pixelSize), count} : ByteRun{in.take(pixelSize * count)};
}

void convertRow(const Header& header, ByteReader& stored, PixelRow row) {
    for (int i = 0; i < header.width; ++i) {
        const int x = header.order & RIGHT_TO_LEFT ? header.width - 1 - i : i;
        const Bytes pixel = stored.take(header.pixelSize());
        if (header.kind() == TRUE_COLOUR) {
            putColour(row, x, colourOf(pixel));
        } else {
            // Grey of 16 bits has its level in the first byte; the second is passed over.
            row[x] = pixel[0];
        }
    }
}

}  // namespace

std::optional<BitmapRecord> decodeTarga(Bytes file) {
    ByteReader in(file);
    const Header header(in);
    if (in.failed() || !header.isValid()) return std::nullopt;
    // The rows are unpacked together, so a run may go on from one row into the next.
    const auto pixels =
        readStoredBytes(in, header.pixelSize() * header.width * header.height, header.imageType & ENCODED,
                        [&](ByteReader& runs) { return readRun(runs, header.pixelSize()); });
    if (!pixels) return std::nullopt;

    auto bitmap = gbmCreateImage(header.width, header.height,
                                 header.kind() == TRUE_COLOUR ? TRUE_COLOUR_DEPTH : INDEXED_DEPTH, paletteOf(header));
    ByteReader stored(*pixels);
    for (int y = 0; y < header.height; ++y) {
        // Unless marked as top-down, the first stored row is the bottom one.
        convertRow(header, stored, header.order & TOP_DOWN ? bitmap->rowFromTop(y) : bitmap->row(y));
    }
    return bitmap;
}

}  // namespace pelorin
