/*
 * Decodes a PNG through libpng into a true-colour bitmap. sizeOfPNG reads the size straight from
 * the first chunk, so decodePNG can create the bitmap before PNGDecoder fills it in place. libpng
 * reports errors by a long jump, which readInto catches and turns into a plain false.
 */
#include "platform/bitmap/codecs/png.h"

#include <png.h>

#include <csetjmp>

namespace pelorin {
namespace {

constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1A\n";
constexpr png_uint_32 MAX_PNG_SIDE = 1 << 20;
constexpr png_alloc_size_t MAX_PNG_CHUNK_SIZE = 1 << 20;  // of any chunk but those of the pixels

// libpng on bytes in memory, writing no messages.
class PNGDecoder {
public:
    explicit PNGDecoder(Bytes file) : in_(file) {}
    ~PNGDecoder() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PNGDecoder(const PNGDecoder&) = delete;
    PNGDecoder& operator=(const PNGDecoder&) = delete;

    // An error jumps back here past the steps, so they must own nothing.
    bool readInto(BitmapRecord& bitmap) {
        // Without png_ there is no info_ either, so this covers the failure of both.
        if (!info_) return false;
        if (setjmp(png_jmpbuf(png_))) return false;
        readHeader();
        readRows(bitmap);
        return true;
    }

private:
    [[noreturn]] static void fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void dropWarning(png_structp, png_const_charp) {}
    static void supplyBytes(png_structp png, png_bytep target, size_t count) {
        // Returning after a short copy would let libpng go on with a partly filled buffer.
        if (static_cast<ByteReader*>(png_get_io_ptr(png))->copyTo({target, count}) != count) fail(png, nullptr);
    }

    void readHeader() {
        constexpr int ALL_OPTIONAL_CHUNKS = -1;
        // The source, the limits and the chunk rules must be set before png_read_info, which
        // already works through the chunks ahead of the pixels.
        png_set_read_fn(png_, &in_, supplyBytes);
        png_set_user_limits(png_, MAX_PNG_SIDE, MAX_PNG_SIDE);
        png_set_chunk_malloc_max(png_, MAX_PNG_CHUNK_SIZE);
        // Skipped chunks are not loaded, whatever length they claim.
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, ALL_OPTIONAL_CHUNKS);
        png_read_info(png_, info_);
    }

    void readRows(BitmapRecord& bitmap) {
        // Palettes and small grey samples become whole bytes, and transparency becomes alpha,
        // which is then stripped. What is left is blue, green, red at eight bits each.
        png_set_expand(png_);
        png_set_scale_16(png_);
        png_set_strip_alpha(png_);
        png_set_gray_to_rgb(png_);
        png_set_bgr(png_);
        const int passes = png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        // png_read_row writes a whole row of this size into the bitmap, so 10 pixels must give
        // exactly 30 bytes.
        if (png_get_rowbytes(png_, info_) != TRUE_COLOUR_SIZE * bitmap.width) fail(png_, nullptr);

        // An interlaced picture takes seven passes, each adding pixels to the rows that earlier
        // ones left in the bitmap.
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < bitmap.height; ++y) png_read_row(png_, bitmap.rowFromTop(y).data(), nullptr);
        }
    }

    ByteReader in_;
    // Must be declared before info_, which is created from it.
    png_structp png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, dropWarning);
    png_infop info_ = png_create_info_struct(png_);
};

}  // namespace

std::optional<ImageSize> sizeOfPNG(Bytes file) {
    ByteReader in(file, ByteOrder::BIG);
    if (!in.accept(SIGNATURE)) return std::nullopt;
    in.skip(4);  // length of the chunk
    if (!in.accept("IHDR")) return std::nullopt;
    // Braces evaluate from left to right, so the width is read first.
    return ImageSize{in.u32(), in.u32()};
}

std::optional<BitmapRecord> decodePNG(Bytes file) {
    const ImageSize size = sizeOfPNG(file).value_or(ImageSize{});
    auto bitmap = gbmCreateImage(size.width, size.height, TRUE_COLOUR_DEPTH);
    if (!bitmap || !PNGDecoder(file).readInto(*bitmap)) return std::nullopt;
    return bitmap;
}

}  // namespace pelorin
