/*
 * Lists the pages of a TIFF and decodes one of them through libtiff, which reaches the bytes in
 * memory by callbacks. Each request opens a TIFFDecoder of its own, and moveToPage must succeed
 * before its other methods are used, as it alone checks that the file was opened. decodeTIFFPage
 * tests the sizes of the picture and its pieces before it allocates pixels, then copies them into
 * a true-colour bitmap.
 */
#include "platform/bitmap/codecs/tiff.h"

#include <tiffio.h>

#include <cstdio>
#include <memory>

namespace pelorin {
namespace {

// Later pages are not looked at.
constexpr size_t MAX_TIFF_PAGES = 1024;
// For any one block that libtiff allocates: the largest picture as a single strip of four bytes a pixel.
constexpr tmsize_t MAX_TIFF_ALLOCATION = 4 * MAX_IMAGE_PIXELS;
// For all strips or tiles of a page, unpacked. They can be far larger than its picture, and all share the same bytes.
constexpr uint64_t MAX_TIFF_UNPACKED_SIZE = 16 * MAX_IMAGE_PIXELS;

// libtiff on bytes in memory, writing no messages.
class TIFFDecoder {
public:
    explicit TIFFDecoder(Bytes file) : file_(file), in_(file) {
        const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                       TIFFOpenOptionsFree);
        // tiff_ stays null, which moveToPage reports as failure.
        if (!options) return;
        TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), MAX_TIFF_ALLOCATION);
        TIFFOpenOptionsSetErrorHandlerExtR(options.get(), dropMessage, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options.get(), dropMessage, nullptr);
        // Opening already reads through the callbacks, so file_ and in_ must be set by now. The
        // options are needed no longer than this call.
        tiff_ = TIFFClientOpenExt("", "r", this, read, write, seek, close, size, map, unmap, options.get());
    }
    ~TIFFDecoder() {
        if (tiff_) TIFFClose(tiff_);
    }
    // libtiff keeps the address of this object for its callbacks, so a copy would share the handle
    // and close it twice.
    TIFFDecoder(const TIFFDecoder&) = delete;
    TIFFDecoder& operator=(const TIFFDecoder&) = delete;

    // Opening has already loaded page 0.
    bool moveToPage(int page) { return tiff_ && (page == 0 || TIFFSetDirectory(tiff_, page)); }
    bool moveToNextPage() { return TIFFReadDirectory(tiff_); }

    ImageSize pageSize() const {
        // A missing tag leaves its side as it is here.
        ImageSize sides;
        TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &sides.width);
        TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &sides.height);
        return sides;
    }

    bool hasAcceptablePieces() const {
        const bool tiled = TIFFIsTiled(tiff_);
        const uint64_t count = tiled ? TIFFNumberOfTiles(tiff_) : TIFFNumberOfStrips(tiff_);
        // Dividing the limit avoids a product that could overflow, and the test for zero must come
        // first. Of four strips, each may take up to a quarter of the limit.
        return count > 0 && (tiled ? TIFFTileSize64(tiff_) : TIFFStripSize64(tiff_)) <= MAX_TIFF_UNPACKED_SIZE / count;
    }

    bool readPage(ImageSize sides, std::span<uint32_t> pixels) {
        constexpr int STOP_ON_ERROR = 1;
        // The bottom row comes first, to match row(y) in decodeTIFFPage. The first error fails the
        // page instead of leaving part of it unread.
        return TIFFReadRGBAImageOriented(tiff_, sides.width, sides.height, pixels.data(), ORIENTATION_BOTLEFT,
                                         STOP_ON_ERROR);
    }

private:
    static TIFFDecoder& self(thandle_t handle) { return *static_cast<TIFFDecoder*>(handle); }

    // 1 tells libtiff that the message is dealt with, so its global handler is not called.
    static int dropMessage(TIFF*, void*, const char*, const char*, va_list) { return 1; }
    static tmsize_t read(thandle_t handle, void* target, tmsize_t count) {
        // Near the end this is fewer bytes than asked for, and libtiff sees from the count that
        // the read fell short.
        return self(handle).in_.copyTo({static_cast<uint8_t*>(target), static_cast<size_t>(count)});
    }
    static tmsize_t write(thandle_t, void*, tmsize_t) { return 0; }
    static toff_t seek(thandle_t handle, toff_t offset, int origin) {
        ByteReader& in = self(handle).in_;
        // The offset is unsigned, so -4 arrives as a huge number, but the sum wraps round: from
        // the end of 100 bytes it gives 96.
        in.seek(offset + (origin == SEEK_CUR ? in.position() : origin == SEEK_END ? size(handle) : 0));
        return in.position();
    }
    static int close(thandle_t) { return 0; }
    static toff_t size(thandle_t handle) { return self(handle).file_.size(); }

    // Uncompressed tiles are only read from a mapped file. libtiff does not write to it.
    static int map(thandle_t handle, void** base, toff_t* length) {
        *base = const_cast<uint8_t*>(self(handle).file_.data());
        *length = size(handle);
        // Nonzero means that the file is mapped.
        return 1;
    }
    static void unmap(thandle_t, void*, toff_t) {}

    Bytes file_;
    ByteReader in_;
    TIFF* tiff_ = nullptr;
};

// The fourth byte, alpha, is left out.
PixelColour colourOf(uint32_t pixel) {
    return {static_cast<uint8_t>(TIFFGetR(pixel)), static_cast<uint8_t>(TIFFGetG(pixel)),
            static_cast<uint8_t>(TIFFGetB(pixel))};
}

}  // namespace

std::vector<ImageSize> listTIFFPages(Bytes file) {
    TIFFDecoder decoder(file);
    std::vector<ImageSize> pages;
    // The next page is only asked for after the first was reached, so tiff_ is not null there.
    for (bool more = decoder.moveToPage(0); more && pages.size() < MAX_TIFF_PAGES; more = decoder.moveToNextPage()) {
        pages.push_back(decoder.pageSize());
    }
    return pages;
}

std::optional<BitmapRecord> decodeTIFFPage(Bytes file, int page) {
    TIFFDecoder decoder(file);
    if (!decoder.moveToPage(page)) return std::nullopt;
    const ImageSize size = decoder.pageSize();
    if (!isAcceptableImageSize(size.width, size.height) || !decoder.hasAcceptablePieces()) return std::nullopt;

    std::vector<uint32_t> pixels(size_t{size.width} * size.height);
    if (!decoder.readPage(size, pixels)) return std::nullopt;
    auto bitmap = gbmCreateImage(size.width, size.height, TRUE_COLOUR_DEPTH);
    // The rows lie close together without padding, so one iterator runs through them all.
    auto pixel = pixels.begin();
    for (int y = 0; y < bitmap->height; ++y) {
        const PixelRow row = bitmap->row(y);
        for (int x = 0; x < bitmap->width; ++x) putColour(row, x, colourOf(*pixel++));
    }
    return bitmap;
}

}  // namespace pelorin
