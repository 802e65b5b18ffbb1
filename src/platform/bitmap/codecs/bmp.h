#pragma once

#include <optional>

#include "platform/bitmap/bitmap_record.h"
#include "platform/bitmap/codecs/packed_colour.h"

namespace pelorin {

// The bitmap of a Windows or OS/2 bitmap file, or the first of an OS/2 bitmap array.
std::optional<BitmapRecord> decodeBMP(Bytes file);

// The pieces below are shared with icons, which are made of such bitmaps.

inline constexpr std::string_view BITMAP_TYPE = "BM", BITMAP_ARRAY_TYPE = "BA";

// Starts a file or an entry of an array.
struct BitmapFileHeader {
    explicit BitmapFileHeader(ByteReader& in);

    std::string_view type;
    uint32_t size;
    uint32_t pixelOffset;  // from the start of the file
};

// Moves past the link that stands before each entry of an array, and gives the offset of the next link, or 0.
uint32_t readArrayLink(ByteReader& in);

enum BitmapCompression : uint32_t { BITMAP_PLAIN, BITMAP_RLE8, BITMAP_RLE4, BITMAP_MASKED };

struct BitmapInfo {
    int64_t width = 0;
    int64_t height = 0;  // negative when the top row comes first
    int bitsPerPixel = 0;
    uint32_t compression = BITMAP_PLAIN;
    ColourMasks masks;
    Palette palette{};
};

// Reads an info header of any version, and the colour table after it.
std::optional<BitmapInfo> readBitmapInfo(ByteReader& in);

std::optional<BitmapRecord> decodeBitmapPixels(const BitmapInfo& info, Bytes pixels);

// Runs RLE4 codes into a bitmap of 4 bits, or RLE8 codes into one of 8. Pixels outside the picture are dropped. False
// when the codes break off before the picture is complete.
bool expandBitmapRuns(Bytes codes, BitmapRecord& bitmap);

}  // namespace pelorin
