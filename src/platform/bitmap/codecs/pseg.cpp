// A page segment is a sequence of structured fields. Its image is either a raster, whole or in cells, or an image
// object, whose fields together hold a stream of parameters of its own.
#include "platform/bitmap/codecs/pseg.h"

#include <algorithm>

#include "platform/bitmap/image_size.h"

namespace pelorin {
namespace {

constexpr uint8_t FIELD_MARK = 0x5A, FIELD_CLASS = 0xD3;
constexpr size_t FIELD_HEADER_SIZE = 8;

enum FieldType : uint16_t {
    RASTER_DESCRIPTOR = 0xA67B,
    CELL_POSITION = 0xAC7B,
    RASTER_DATA = 0xEE7B,
    END_RASTER = 0xA97B,
    OBJECT_DATA = 0xEEFB,
    END_OBJECT = 0xA9FB,
};

enum ParameterType : uint16_t { IMAGE_SIZE = 0x94, ENCODING = 0x95, PIXEL_DEPTH = 0x96, IMAGE_DATA = 0xFE92 };
constexpr uint8_t LONG_PARAMETER = 0xFE;
constexpr uint8_t UNCOMPRESSED = 0x03;

// In a pair, this value gives way to the fallback.
constexpr uint16_t USE_DEFAULT = 0xFFFF;

// Rows of whole bytes, top row first, repeated until they fill a rectangle.
struct Cell {
    // The place in the picture, the stored pixels' own size, and the rectangle they are repeated
    // over.
    ImageSize offset, size, fill;
    std::vector<uint8_t> rows;
};

// Cells stay in file order, and new rows go to the last of them.
struct Raster {
    ImageSize size, defaultCellSize;
    std::vector<Cell> cells;

    void append(Bytes rows) {
        // Data without a cell position is the whole picture, kept as one cell at the origin. It
        // takes the size known at that moment, so the size must come before the data.
        if (cells.empty()) cells.push_back({{}, size, size, {}});
        cells.back().rows.insert(cells.back().rows.end(), rows.begin(), rows.end());
    }
};

// Each half falls back on its own: with a fallback of 32 by 40, the pair 0xFFFF and 16 gives 32 by
// 16.
ImageSize readPair(ByteReader& in, ImageSize fallback = {USE_DEFAULT, USE_DEFAULT}) {
    const uint16_t x = in.u16(), y = in.u16();
    return {x == USE_DEFAULT ? fallback.width : x, y == USE_DEFAULT ? fallback.height : y};
}

void readDescriptor(ByteReader& field, Raster& raster) {
    field.skip(18);  // constants, resolution
    raster.size = readPair(field);
    field.skip(6);  // constants
    raster.defaultCellSize = readPair(field);
}

void readCellPosition(ByteReader& field, Raster& raster) {
    Cell& cell = raster.cells.emplace_back();
    cell.offset = readPair(field);
    cell.size = readPair(field, raster.defaultCellSize);
    // Falls back on the size just read, so such a cell is painted once without repeating.
    cell.fill = readPair(field, cell.size);
}

std::optional<Raster> readImageObject(Bytes parameters) {
    Raster raster;
    for (ByteReader in(parameters, ByteOrder::BIG); !in.atEnd();) {
        // This only looks ahead. A first byte of 0xFE belongs to a two-byte type with a two-byte
        // length; otherwise both are one byte.
        const bool isLong = in.rest()[0] == LONG_PARAMETER;
        const uint16_t type = isLong ? in.u16() : in.u8();
        ByteReader value(in.take(isLong ? in.u16() : in.u8()), ByteOrder::BIG);
        // Data that names no encoding or depth is taken as uncompressed and of one bit.
        if (type == ENCODING && value.u8() != UNCOMPRESSED) return std::nullopt;
        if (type == PIXEL_DEPTH && value.u8() != 1) return std::nullopt;
        if (type == IMAGE_DATA) raster.append(value.rest());
        if (type == IMAGE_SIZE) {
            value.skip(5);  // resolution
            raster.size = readPair(value);
        }
    }
    return raster;
}

std::optional<Raster> readFirstImage(Bytes file) {
    Raster raster;
    std::vector<uint8_t> parameters;
    // After the mark come length, class, type, flags and data, then perhaps a line break. The
    // length leaves out the mark but counts its own two bytes: 20 means 12 bytes of data.
    for (ByteReader in(file, ByteOrder::BIG); in.u8() == FIELD_MARK; in.accept("\r\n")) {
        const size_t size = in.u16();
        // A smaller size would make the subtraction below wrap round to a huge length.
        if (size < FIELD_HEADER_SIZE || in.u8() != FIELD_CLASS) break;
        const uint16_t type = in.u16();
        in.skip(3);  // flags, sequence number
        const Bytes data = in.take(size - FIELD_HEADER_SIZE);
        ByteReader field(data, ByteOrder::BIG);
        if (type == RASTER_DESCRIPTOR) readDescriptor(field, raster);
        if (type == CELL_POSITION) readCellPosition(field, raster);
        if (type == RASTER_DATA) raster.append(data);
        if (type == END_RASTER) return raster;
        // A parameter may run on from one field into the next, so they are joined first and parsed
        // only at the end of the object.
        if (type == OBJECT_DATA) parameters.insert(parameters.end(), data.begin(), data.end());
        if (type == END_OBJECT) return readImageObject(parameters);
    }
    return std::nullopt;
}

// Cells may overlap, so their total is limited like a picture.
bool hasUsableCells(const Raster& raster) {
    int64_t area = 0;
    for (const Cell& cell : raster.cells) {
        // A side of zero makes this zero, and paint divides by both sides. A cell of 12 by 10
        // needs 2 bytes a row, 20 in all.
        const size_t needed = rowSizeOf(cell.size.width, 1) * cell.size.height;
        // A fill without width adds nothing to the area, yet paint would still walk through all
        // its rows.
        if (needed == 0 || cell.rows.size() < needed || cell.fill.width == 0) return false;
        area += int64_t{cell.fill.width} * cell.fill.height;
    }
    return area > 0 && area <= MAX_IMAGE_PIXELS;
}

void paint(const Cell& cell, BitmapRecord& bitmap) {
    // Cells are cut off at the picture's edge: a fill of 20 from column 90 stops at 100 in a
    // picture 100 wide. One that starts outside paints nothing.
    const uint32_t right = std::min<uint32_t>(cell.offset.width + cell.fill.width, bitmap.width);
    const uint32_t bottom = std::min<uint32_t>(cell.offset.height + cell.fill.height, bitmap.height);
    for (uint32_t y = cell.offset.height; y < bottom; ++y) {
        // In a cell 8 rows high, row 19 of the fill repeats row 3.
        const size_t cellRow = (y - cell.offset.height) % cell.size.height;
        const Bytes from = Bytes(cell.rows).subspan(cellRow * rowSizeOf(cell.size.width, 1));
        const PixelRow to = bitmap.rowFromTop(y);
        for (uint32_t x = cell.offset.width; x < right; ++x) {
            // Or keeps the ink of earlier cells where a later one is blank.
            to[x] |= indexAt(from, (x - cell.offset.width) % cell.size.width, 1);
        }
    }
}

}  // namespace

std::optional<BitmapRecord> decodePSEG(Bytes file) {
    const std::optional<Raster> raster = readFirstImage(file);
    if (!raster || !hasUsableCells(*raster)) return std::nullopt;
    auto bitmap = gbmCreateImage(raster->size.width, raster->size.height, INDEXED_DEPTH, INK_ON_PAPER);
    // Only the cells have been checked so far, not the size of the picture itself.
    if (!bitmap) return std::nullopt;
    for (const Cell& cell : raster->cells) paint(cell, *bitmap);
    return bitmap;
}

}  // namespace pelorin
