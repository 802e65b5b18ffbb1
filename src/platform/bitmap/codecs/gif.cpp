/*
 * Decodes the first frame of a GIF with giflib, which pulls its bytes from a ByteReader through a
 * callback. The steps follow the order of the file: extensions up to the first image descriptor,
 * then the picture with its palette, then the pixel rows. A graphics control extension on the way
 * supplies the transparent index. Failure at any step discards the whole picture.
 */
#include "platform/bitmap/codecs/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>

#include "platform/runtime/strings.h"

namespace pelorin {
namespace {

constexpr size_t SIGNATURE_SIZE = 6;

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

struct Pass {
    int firstRow, step;
};
constexpr Pass IN_ORDER[] = {{0, 1}};
// A frame of 10 rows stores them as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
constexpr Pass INTERLACED[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

// giflib insists on capitals in the signature, and we don't.
int supplyBytes(GifFileType* gif, GifByteType* target, int count) {
    auto& in = *static_cast<ByteReader*>(gif->UserData);
    // giflib's first request is for the six bytes of the signature, so position 0 identifies it.
    const bool isSignature = in.position() == 0;
    const size_t supplied = in.copyTo({target, static_cast<size_t>(count)});
    // The stamp replaces whatever was there, so giflib accepts any signature. decodeGIF has to
    // check the real one itself.
    if (isSignature && supplied == SIGNATURE_SIZE) std::copy_n(GIF89_STAMP, SIGNATURE_SIZE, target);
    return static_cast<int>(supplied);
}

bool readExtension(GifFileType& gif, int& transparentIndex) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(&gif, &code, &block) != GIF_OK) return false;

    GraphicsControlBlock control;
    // The first byte of a block is its length, and the data follow it.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
        // This is NO_TRANSPARENT_COLOR when the block's flag is off, so a later control block can
        // also cancel an earlier index.
        transparentIndex = control.TransparentColor;
    }
    // The remaining blocks must be read even if unused, or the next record type would be taken
    // from the middle of this extension.
    while (block) {
        if (DGifGetExtensionNext(&gif, &block) != GIF_OK) return false;
    }
    return true;
}

bool moveToFirstFrame(GifFileType& gif, int& transparentIndex) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (DGifGetRecordType(&gif, &type) == GIF_OK) {
        // Success leaves gif.Image filled in and the input at the pixels, as createPicture and
        // readFrame need it.
        if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageHeader(&gif) == GIF_OK;
        if (type != EXTENSION_RECORD_TYPE || !readExtension(gif, transparentIndex)) return false;
    }
    return false;
}

// Only as large as the frame: a few bytes can claim a screen far larger than anything drawn on it.
std::optional<BitmapRecord> createPicture(const GifFileType& gif, int transparentIndex) {
    const GifImageDesc& frame = gif.Image;
    // The frame's own colour table takes precedence over the one for the screen.
    const ColorMapObject* table = frame.ColorMap ? frame.ColorMap : gif.SColorMap;
    if (!table || frame.Width <= 0 || frame.Height <= 0) return std::nullopt;
    auto picture = gbmCreateImage(frame.Width, frame.Height, INDEXED_DEPTH);
    if (!picture) return std::nullopt;

    for (int i = 0; i < std::min(table->ColorCount, PALETTE_SIZE); ++i) {
        picture->palette[i] = {table->Colors[i].Red, table->Colors[i].Green, table->Colors[i].Blue};
    }
    // NO_TRANSPARENT_COLOR is -1 and would become index 255 if it were stored.
    if (transparentIndex != NO_TRANSPARENT_COLOR) picture->transparentIndex = transparentIndex;
    return picture;
}

bool readFrame(GifFileType& gif, BitmapRecord& picture) {
    const GifImageDesc& frame = gif.Image;
    for (const Pass& pass : frame.Interlace ? std::span<const Pass>(INTERLACED) : IN_ORDER) {
        for (int y = pass.firstRow; y < frame.Height; y += pass.step) {
            // At 8 bits a pixel is one byte, so giflib can write straight into the row. Any
            // padding behind the frame's width stays 0.
            if (DGifGetLine(&gif, picture.rowFromTop(y).data(), frame.Width) != GIF_OK) return false;
        }
    }
    return true;
}

}  // namespace

std::optional<BitmapRecord> decodeGIF(Bytes file) {
    const IString signature = lowerCaseCopy(asText(file).substr(0, SIGNATURE_SIZE));
    if (!signature.starts_with("gif")) return std::nullopt;

    // The reader is declared before the giflib handle, which keeps a pointer to it, and so
    // outlives it.
    ByteReader in(file);
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&in, supplyBytes, nullptr));
    int transparentIndex = NO_TRANSPARENT_COLOR;
    if (!gif || !moveToFirstFrame(*gif, transparentIndex)) return std::nullopt;

    // The version comes from the file's own signature, since giflib has seen only the stamp.
    auto picture = createPicture(*gif, signature == "gif89a" ? transparentIndex : NO_TRANSPARENT_COLOR);
    if (!picture || !readFrame(*gif, *picture)) return std::nullopt;
    return picture;
}

}  // namespace pelorin
