/*
 * Decodes the big-endian chunks of a FORM of type ILBM into a true-colour bitmap. readChunks
 * gathers header, palette, mode and body into a Form, whose isValid must pass before its sizes are
 * used. The body is then unpacked as one block of rows, each holding its bit planes one after
 * another. convertRow gathers each pixel's bits from the planes and finds its colour, mostly
 * through the palette that paletteOf completes.
 */
#include "platform/bitmap/codecs/ilbm.h"

#include "platform/bitmap/codecs/byte_runs.h"
#include "platform/bitmap/image_size.h"

namespace pelorin {
namespace {

constexpr uint8_t HAS_MASK_PLANE = 1;
constexpr uint8_t BYTE_RUN_1 = 1;
constexpr int NO_OPERATION = -128;
constexpr uint32_t HALF_BRIGHT_MODE = 0x80, HOLD_AND_MODIFY_MODE = 0x800;
constexpr int HALF_BRIGHT_PLANES = 6, BRIGHT_COLOURS = 32;
constexpr int CONTROL_PLANES = 2;

enum HoldAndModifyControl { FROM_PALETTE, MODIFY_BLUE, MODIFY_RED, MODIFY_GREEN };

struct Form {
    int width = 0, height = 0, planes = 0;
    uint8_t masking = 0, compression = 0;
    uint32_t mode = 0;
    std::optional<Palette> palette;
    Bytes body;

    // Each plane's row is padded to an even number of bytes: 17 pixels need 3 bytes and take 4.
    size_t planeSize() const { return rowSizeOf(width, 1, 2); }
    // A mask plane follows the colour planes of each row. It counts here so that the next row
    // starts in the right place, though convertRow never reads it.
    size_t rowSize() const { return planeSize() * (planes + (masking == HAS_MASK_PLANE)); }
    bool isTrueColour() const { return planes == 24 || planes == 32; }
    // With two planes or fewer, no value bits would be left beside the control bits and the
    // maximum in holdAndModify would be 0.
    bool holdsAndModifies() const { return mode & HOLD_AND_MODIFY_MODE && planes > CONTROL_PLANES; }

    // Without a BMHD chunk the planes stay at 0, which fails here.
    bool isValid() const {
        return isAcceptableImageSize(width, height) && compression <= BYTE_RUN_1 &&
               (isTrueColour() || (planes >= 1 && planes <= INDEXED_DEPTH));
    }
};

void readBitmapHeader(ByteReader& chunk, Form& form) {
    form.width = chunk.u16();
    form.height = chunk.u16();
    chunk.skip(4);  // position
    form.planes = chunk.u8();
    form.masking = chunk.u8();
    form.compression = chunk.u8();
}

Form readChunks(ByteReader& in) {
    Form form;
    // The first body with any bytes ends the search, so a palette or mode stored after it is not
    // seen.
    while (!in.atEnd() && form.body.empty()) {
        const std::string_view id = asText(in.take(4));
        const uint32_t size = in.u32();
        ByteReader chunk(in.take(size), ByteOrder::BIG);
        // Chunks are padded to an even length that their size leaves out: one of 5 bytes takes up
        // 6.
        in.skip(size % 2);
        if (id == "BMHD") readBitmapHeader(chunk, form);
        if (id == "CMAP") form.palette = readPalette(chunk, size / TRUE_COLOUR_SIZE);
        if (id == "CAMG") form.mode = chunk.u32();
        if (id == "BODY") form.body = chunk.rest();
    }
    return form;
}

Palette paletteOf(const Form& form) {
    // Control planes do not count towards the grey levels: six planes in hold-and-modify mode give
    // a palette for four.
    Palette palette = form.palette.value_or(greyPalette(form.planes - (form.holdsAndModifies() ? CONTROL_PLANES : 0)));
    if (form.mode & HALF_BRIGHT_MODE && form.planes == HALF_BRIGHT_PLANES) {
        for (int i = 0; i < BRIGHT_COLOURS; ++i) {
            const auto half = [](uint8_t level) { return static_cast<uint8_t>(level / 2); };
            // The sixth plane picks the darker copy: index 35 is colour 3 at half its levels, so
            // 255 becomes 127.
            palette[BRIGHT_COLOURS + i] = {half(palette[i].red), half(palette[i].green), half(palette[i].blue)};
        }
    }
    return palette;
}

ByteRun readRun(ByteReader& in) {
    // From 0 up, code + 1 bytes follow as they are. Below 0, the next byte is repeated: 0xFE is -2
    // and gives three copies. -128 stands alone, with no byte after it.
    const auto code = static_cast<int8_t>(in.u8());
    if (code == NO_OPERATION) return {};
    return code >= 0 ? ByteRun{in.take(code + 1)} : ByteRun{in.take(1), static_cast<size_t>(1 - code)};
}

// The pixel either names a colour or changes one component of its left neighbour.
PixelColour holdAndModify(PixelColour colour, uint32_t value, int valueBits, const Palette& palette) {
    // With four value bits, 0x2A splits into control 2 and value 10 of at most 15, so red becomes
    // 170 and the other two stay.
    const uint32_t maximum = (1U << valueBits) - 1;
    const uint32_t control = value >> valueBits;
    // The control bits are 0 here, so the whole value is the index.
    if (control == FROM_PALETTE) return palette[value];
    uint8_t& component = control == MODIFY_BLUE ? colour.blue : control == MODIFY_RED ? colour.red : colour.green;
    component = scaledToByte(value & maximum, maximum);
    return colour;
}

void convertRow(const Form& form, const Palette& palette, Bytes planes, PixelRow row) {
    // Each row starts afresh from colour 0, not from the last pixel of the row above.
    PixelColour colour = palette[0];
    for (int x = 0; x < form.width; ++x) {
        const uint32_t value = planarValueAt(planes, form.planeSize(), form.planes, x);
        if (form.isTrueColour()) {
            // Planes 0 to 7 hold red, the next eight green, then blue. The top eight of 32 are
            // dropped.
            colour = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16)};
        } else if (form.holdsAndModifies()) {
            colour = holdAndModify(colour, value, form.planes - CONTROL_PLANES, palette);
        } else {
            colour = palette[value];
        }
        putColour(row, x, colour);
    }
}

}  // namespace

std::optional<BitmapRecord> decodeILBM(Bytes file) {
    ByteReader in(file, ByteOrder::BIG);
    if (!in.accept("FORM")) return std::nullopt;
    in.skip(4);  // size
    if (!in.accept("ILBM")) return std::nullopt;
    const Form form = readChunks(in);
    if (!form.isValid()) return std::nullopt;
    ByteReader body(form.body);
    const auto rows = readStoredBytes(body, form.rowSize() * form.height, form.compression == BYTE_RUN_1, readRun);
    if (!rows) return std::nullopt;

    auto bitmap = gbmCreateImage(form.width, form.height, TRUE_COLOUR_DEPTH);
    const Palette palette = paletteOf(form);
    ByteReader stored(*rows);
    for (int y = 0; y < form.height; ++y) convertRow(form, palette, stored.take(form.rowSize()), bitmap->rowFromTop(y));
    return bitmap;
}

}  // namespace pelorin
