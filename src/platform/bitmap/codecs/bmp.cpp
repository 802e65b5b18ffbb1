#include "platform/bitmap/codecs/bmp.h"

#include <algorithm>
#include <cstdlib>

#include "platform/bitmap/image_size.h"

namespace pelorin {
namespace {

constexpr uint32_t SHORT_INFO_SIZE = 12;  // OS/2 1.x, with 16-bit sides and colour entries of three bytes
constexpr uint32_t MIN_INFO_SIZE = 16;    // OS/2 2.0 may leave out the fields after the depth
constexpr uint32_t MASKS_OFFSET = 40;
constexpr uint32_t MASKS_SIZE = 12;

enum RunEscape { END_OF_LINE, END_OF_BITMAP, MOVE };

bool hasPackedColours(const BitmapInfo& info) {
    return info.bitsPerPixel == 16 || info.bitsPerPixel == 32;
}

// Gives the number of colour entries, or 0 for as many as the depth can tell apart. Fields left out read as 0.
uint32_t readInfoFields(ByteReader fields, bool isShort, BitmapInfo& info) {
    info.width = isShort ? fields.u16() : fields.s32();
    info.height = isShort ? fields.u16() : fields.s32();
    fields.skip(2);  // planes
    info.bitsPerPixel = fields.u16();
    info.compression = fields.u32();
    fields.skip(12);  // size of the pixels, resolution
    return fields.u32();
}

// Some files hold fewer entries than they claim, and pixels in their place.
void readColourTable(ByteReader& in, size_t count, size_t entrySize, Palette& palette) {
    ByteReader table(in.take(std::min(count * entrySize, in.remaining())));
    for (PixelColour& colour : palette) {
        if (table.remaining() >= entrySize) colour = colourAt(table.take(entrySize), 0);
    }
}

void turnUpsideDown(BitmapRecord& bitmap) {
    for (int y = 0; y < bitmap.height / 2; ++y) std::ranges::swap_ranges(bitmap.row(y), bitmap.rowFromTop(y));
}

std::optional<BitmapRecord> decodeRuns(const BitmapInfo& info, int64_t height, Bytes codes) {
    if (info.bitsPerPixel != (info.compression == BITMAP_RLE4 ? 4 : 8)) return std::nullopt;
    auto bitmap = gbmCreateImage(info.width, height, info.bitsPerPixel, info.palette);
    if (!bitmap || !expandBitmapRuns(codes, *bitmap)) return std::nullopt;
    return bitmap;
}

// Each pixel is a number of 16 or 32 bits, which the masks take apart.
void unpackColours(const BitmapInfo& info, size_t stride, Bytes pixels, BitmapRecord& bitmap) {
    for (int y = 0; y < bitmap.height; ++y) {
        ByteReader row(pixels.subspan(y * stride));
        for (int x = 0; x < bitmap.width; ++x) {
            putColour(bitmap.row(y), x, info.masks.unpack(row.take(info.bitsPerPixel / 8)));
        }
    }
}

std::optional<BitmapRecord> decodeRows(const BitmapInfo& info, int64_t height, Bytes pixels) {
    const bool packed = hasPackedColours(info);
    if (info.compression != BITMAP_PLAIN && !(packed && info.compression == BITMAP_MASKED)) return std::nullopt;
    // The padding of the last row is often missing.
    const size_t stride = rowSizeOf(info.width, info.bitsPerPixel, BitmapRecord::ROW_ALIGNMENT);
    if (pixels.size() < stride * (height - 1) + rowSizeOf(info.width, info.bitsPerPixel)) return std::nullopt;

    auto bitmap = gbmCreateImage(info.width, height, packed ? TRUE_COLOUR_DEPTH : info.bitsPerPixel, info.palette);
    if (!bitmap) return std::nullopt;
    if (packed) {
        unpackColours(info, stride, pixels, *bitmap);
    } else {
        ByteReader(pixels).copyTo(bitmap->data);
    }
    return bitmap;
}

// The place that run-length codes move over a bitmap. It may leave the picture.
struct RunCursor {
    BitmapRecord& bitmap;
    int64_t x = 0, y = 0;

    void put(uint8_t index) {
        if (x < bitmap.width && y < bitmap.height) {
            if (bitmap.bitsPerPixel == INDEXED_DEPTH) {
                bitmap.row(y)[x] = index;
            } else {
                putNibble(bitmap.row(y), x, index);
            }
        }
        ++x;
    }

    // Takes the pixels of the pattern in turn, as often as needed.
    void putRun(Bytes pattern, size_t count) {
        const size_t patternLength = pattern.size() * 8 / bitmap.bitsPerPixel;
        for (size_t i = 0; i < count && patternLength > 0; ++i) {
            put(indexAt(pattern, i % patternLength, bitmap.bitsPerPixel));
        }
    }

    void putLiteral(ByteReader& in, size_t count) {
        const Bytes literal = in.take(rowSizeOf(count, bitmap.bitsPerPixel, 2));
        putRun(literal, std::min(count, literal.size() * 8 / bitmap.bitsPerPixel));
    }

    // What follows a count of 0. False at the end of the bitmap.
    bool followEscape(ByteReader& in, uint8_t escape) {
        switch (escape) {
        case END_OF_LINE:
            x = 0;
            ++y;
            return true;
        case END_OF_BITMAP:
            return false;
        case MOVE:
            x += in.u8();
            y += in.u8();
            return true;
        default:
            putLiteral(in, escape);
            return true;
        }
    }

    // Whether every pixel has been given.
    bool isComplete() const { return y >= bitmap.height || (y == bitmap.height - 1 && x >= bitmap.width); }
};

}  // namespace

BitmapFileHeader::BitmapFileHeader(ByteReader& in) : type(asText(in.take(2))), size(in.u32()) {
    in.skip(4);  // hot spot
    pixelOffset = in.u32();
}

uint32_t readArrayLink(ByteReader& in) {
    if (!in.accept(BITMAP_ARRAY_TYPE)) return 0;
    in.skip(4);  // size
    const uint32_t next = in.u32();
    in.skip(4);  // size of the display that the entry is meant for
    return next;
}

std::optional<BitmapInfo> readBitmapInfo(ByteReader& in) {
    const size_t start = in.position();
    const uint32_t size = in.u32();
    const bool isShort = size == SHORT_INFO_SIZE;
    if (!isShort && size < MIN_INFO_SIZE) return std::nullopt;

    BitmapInfo info;
    size_t colours = readInfoFields(ByteReader(in.take(size - sizeof size)), isShort, info);
    info.masks = ColourMasks::usualFor(info.bitsPerPixel / 8);
    if (info.compression == BITMAP_MASKED) {
        // Later versions of the header took the masks in, at the place where they had followed it.
        in.seek(start + MASKS_OFFSET);
        info.masks = {in.u32(), in.u32(), in.u32()};
        in.seek(start + std::max(size, MASKS_OFFSET + MASKS_SIZE));
    }
    if (colours == 0 && info.bitsPerPixel <= INDEXED_DEPTH) colours = size_t{1} << info.bitsPerPixel;
    readColourTable(in, colours, isShort ? TRUE_COLOUR_SIZE : TRUE_COLOUR_SIZE + 1, info.palette);
    if (in.failed()) return std::nullopt;
    return info;
}

bool expandBitmapRuns(Bytes codes, BitmapRecord& bitmap) {
    RunCursor cursor{bitmap};
    for (ByteReader in(codes); in.remaining() >= 2 && cursor.y < bitmap.height;) {
        if (const uint8_t count = in.u8(); count > 0) {
            cursor.putRun(in.take(1), count);
        } else if (!cursor.followEscape(in, in.u8())) {
            return true;
        }
    }
    return cursor.isComplete();
}

std::optional<BitmapRecord> decodeBitmapPixels(const BitmapInfo& info, Bytes pixels) {
    const int64_t height = std::abs(info.height);
    if (!isAcceptableImageSize(info.width, height)) return std::nullopt;
    const bool hasRuns = info.compression == BITMAP_RLE4 || info.compression == BITMAP_RLE8;
    auto bitmap = hasRuns ? decodeRuns(info, height, pixels) : decodeRows(info, height, pixels);
    if (bitmap && info.height < 0) turnUpsideDown(*bitmap);
    return bitmap;
}

std::optional<BitmapRecord> decodeBMP(Bytes file) {
    ByteReader in(file);
    readArrayLink(in);
    const BitmapFileHeader header(in);
    if (header.type != BITMAP_TYPE) return std::nullopt;
    const std::optional<BitmapInfo> info = readBitmapInfo(in);
    if (!info) return std::nullopt;
    if (header.pixelOffset != 0) in.seek(header.pixelOffset);
    return decodeBitmapPixels(*info, in.rest());
}

}  // namespace pelorin
