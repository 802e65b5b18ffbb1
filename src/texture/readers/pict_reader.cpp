/*
 * Decodes a PICT file into an indexed image, or a texture made from it. The header is read
 * strictly in file order, since each step starts where the one before stopped: first the frame,
 * then the pixel map with its palette. Only when both are accepted and the frame has a usable size
 * does RowDecoder allocate the output and unpack the rows. A refusal at any stage gives an empty
 * image.
 */
#include "texture/readers/pict_reader.h"

#include <cstdio>

#include "platform/bitmap/image_size.h"
#include "platform/runtime/files.h"

namespace pelorin {
namespace {

constexpr size_t FILE_HEADER_SIZE = 512;
constexpr uint8_t HIGHLIGHT_OPCODE = 0x1E, PACK_BITS_RECT_OPCODE = 0x98;
constexpr uint16_t PIXEL_MAP_FLAG = 0x8000;
constexpr int WIDEST_ROW_WITH_SHORT_COUNT = 250;

constexpr const char* UNKNOWN_FORMAT = "<< PICT ERROR : Unrecognized PICT format >>\n";
constexpr const char* UNKNOWN_PACK_TYPE = "<< PICT ERROR : Unrecognized PICT pack type >>\n";

struct Header {
    int width = 0, height = 0, rowBytes = 0;
    PaletteEntries palette{};
    int colours = 0;
};

// For 16-bit fields of which only the low byte is kept: the opcode 0x0098 gives 0x98, a colour
// component 0x8080 gives 0x80.
uint8_t readLowByte(ByteReader& in) {
    return static_cast<uint8_t>(in.u16());
}

// Returns false so that a check can end in "|| refuse(...)".
bool refuse(const char* message) {
    std::fputs(message, stderr);
    return false;
}

bool readUpToRectangle(ByteReader& in, Header& header) {
    in.skip(FILE_HEADER_SIZE + 6);  // picture size, top and left of the frame
    header.height = in.s16();
    header.width = in.s16();
    // Version 2 writes its version opcode as the two bytes 0x00 0x11, so the first one is 0;
    // version 1 begins with 0x11 and is refused here.
    if (in.u8() != 0) return refuse(UNKNOWN_FORMAT);
    in.skip(3 + 26);  // rest of the version, header opcode and its data
    // The highlight opcode is optional. If present, the clip opcode after it is skipped; if not,
    // the word just read was the clip opcode itself.
    if (readLowByte(in) == HIGHLIGHT_OPCODE) in.skip(2);
    in.skip(10);  // clip region
    return readLowByte(in) == PACK_BITS_RECT_OPCODE || refuse(UNKNOWN_FORMAT);
}

bool readPixelMap(ByteReader& in, Header& header) {
    // The top bit marks a pixel map and is no part of the length: 0x8140 becomes 0x0140, 320
    // bytes.
    header.rowBytes = in.u16() ^ PIXEL_MAP_FLAG;
    in.skip(8);  // bounds
    if (in.u16() != 0) return refuse(UNKNOWN_PACK_TYPE);
    in.skip(34 + 6);  // rest of the pixel map, seed and flags of the colour table
    // The file stores the number of colours less one, so 255 means 256, and the result lies
    // between 1 and 256.
    header.colours = readLowByte(in) + 1;
    for (PaletteEntry& entry : std::span(header.palette).first(header.colours)) {
        in.skip(2);  // index
        for (uint8_t* component : {&entry.red, &entry.green, &entry.blue}) *component = readLowByte(in);
    }
    in.skip(18);  // source and destination rectangles, transfer mode
    return !in.failed() || refuse(UNKNOWN_FORMAT);
}

bool hasUsableFrame(const Header& header) {
    // The product is negative when just one side is, as in -10 by 20. This only adds a message;
    // the size check below decides.
    if (const int pixels = header.width * header.height; pixels < 0) {
        std::fprintf(stderr, "<< PICT ERROR - Too many bits written, %d written, %d max >>\n", 0, pixels);
    }
    return isAcceptableImageSize(header.width, header.height);
}

// Unpacks the rows into a picture that is smaller by the divisor: of each square of pixels, the last one stays.
class RowDecoder {
public:
    // Rounds up, so that a remainder gets a pixel of its own: 101 pixels divided by 2 give 51, and
    // the last one, x = 100, lands in column 50.
    RowDecoder(const Header& header, int divisor)
        : header_(header),
          divisor_(divisor),
          output_((header.width + divisor - 1) / divisor, (header.height + divisor - 1) / divisor, INDEXED_DEPTH) {}

    // The rows that a short file lacks stay 0.
    ImageBuffer decode(ByteReader& in) && {
        while (!in.atEnd()) {
            const size_t count = header_.rowBytes > WIDEST_ROW_WITH_SHORT_COUNT ? in.u16() : in.u8();
            if (count == 0) break;
            if (!readRow(in, in.position() + count)) return {};
        }
        output_.setPalette(header_.palette, header_.colours);
        return std::move(output_);
    }

private:
    bool readRow(ByteReader& in, size_t end) {
        // The first row of the file goes to the last row of the output. With 10 rows and a divisor
        // of 2, rows 0 and 1 share output row 4, the second overwriting the first, and rows 8 and
        // 9 share row 0.
        outputRow_ = output_.height() - 1 - rowsBegun_++ / divisor_;
        pixelsInRow_ = 0;
        while (in.position() < end && !in.atEnd()) {
            if (!readRun(in)) return false;
        }
        // An empty row is accepted because the closing opcode 0x00FF, read as a two-byte count at
        // the end of the file, looks like a row of 255 bytes with nothing in it.
        if (pixelsInRow_ == 0 || pixelsInRow_ == header_.rowBytes) return true;
        std::fprintf(stderr, "<< PICT ERROR - only %d row bytes read, %d expected >>\n", pixelsInRow_,
                     header_.rowBytes);
        return false;
    }

    bool readRun(ByteReader& in) {
        const auto flag = static_cast<int8_t>(in.u8());
        // PackBits: a negative flag repeats the next byte, so 0xFE, which is -2, gives it 3 times;
        // a flag of 2 copies the next 3 bytes as they are.
        const int times = flag < 0 ? 1 - flag : 1;
        for (const uint8_t index : in.take(flag < 0 ? 1 : flag + 1)) {
            for (int i = 0; i < times; ++i) {
                if (!putPixel(index)) return false;
            }
        }
        return true;
    }

    bool putPixel(uint8_t index) {
        const int x = pixelsInRow_++;
        // Padding beyond the width is counted but not stored, since readRow compares the count
        // with rowBytes, not with the width.
        if (x >= header_.width) return true;
        if (outputRow_ >= 0) {
            output_.row(outputRow_)[x / divisor_] = index;
            return true;
        }
        std::printf(
            "<< PICT Output Error width %d, height %d, outWidth %d, outHeight %d, div %d, lRowBytes %d, lRowsRead %d, "
            "RowBytesRead %d >>\n",
            header_.width, header_.height, output_.width(), output_.height(), divisor_,
            static_cast<int>(output_.stride()), rowsBegun_, pixelsInRow_);
        return false;
    }

    const Header& header_;
    const int divisor_;
    ImageBuffer output_;
    int rowsBegun_ = 0, outputRow_ = 0, pixelsInRow_ = 0;
};

ImageBuffer decodePICT(Bytes file, const ImageRequest& request) {
    ByteReader in(file, ByteOrder::BIG);
    Header header;
    if (!readUpToRectangle(in, header) || !readPixelMap(in, header) || !hasUsableFrame(header)) return {};
    return RowDecoder(header, request.wholeDivisor(header.width, header.height)).decode(in);
}

}  // namespace

ImageBuffer readPICTImage(const ImageRequest& request) {
    if (const auto file = readWholeFile(request.fileName)) return decodePICT(*file, request);
    std::fprintf(stderr, "<< PICT ERROR : Failed attempt to open PICT file %s >>\n", request.fileName.c_str());
    return {};
}

std::unique_ptr<GLTexture> readPICTTexture(const ImageRequest& request) {
    return makeTexture(readPICTImage(request));
}

}  // namespace pelorin
