/*
 * Finds the decoder for a picture file by the extension in its name, then reads the whole file and
 * hands over its bytes. One table of extension lists and decoders serves both the lookup and the
 * list of supported extensions. Icons bypass the table and go straight to their own decoder.
 */
#include "platform/bitmap/bitmap_files.h"

#include "platform/bitmap/codecs/bmp.h"
#include "platform/bitmap/codecs/gif.h"
#include "platform/bitmap/codecs/ilbm.h"
#include "platform/bitmap/codecs/pcx.h"
#include "platform/bitmap/codecs/ppm.h"
#include "platform/bitmap/codecs/pseg.h"
#include "platform/bitmap/codecs/targa.h"
#include "platform/bitmap/codecs/tiff.h"
#include "platform/bitmap/codecs/xbm.h"
#include "platform/runtime/files.h"

namespace pelorin {
namespace {

struct Codec {
    std::string_view extensions;
    std::optional<BitmapRecord> (*decode)(Bytes file);
};

constexpr Codec CODECS[] = {
    {" .gif ", decodeGIF},
    {" .bmp .vga .bga .rle .dib .rl4 .rl8 ", decodeBMP},
    {" .pcx ", decodePCX},
    {" .tif .tiff ", [](Bytes file) { return decodeTIFFPage(file, 0); }},
    {" .tga .vst .afi ", decodeTarga},
    {" .iff .lbm ", decodeILBM},
    {" .ppm ", decodePPM},
    {" .xbm ", decodeXBM},
    {" .pse .pseg .pseg38pp .pseg3820 ", decodePSEG},
};

}  // namespace

IString extensionKey(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    // "a.b.GIF" gives " .gif ". A name without a dot is taken whole, and so matches no entry of
    // the table.
    return ' ' + lowerCaseCopy(fileName.substr(dot == std::string_view::npos ? 0 : dot)) + ' ';
}

IString gbmExtensions() {
    IString list = " ";
    // The blank that ends one list also starts the next, so the leading blank of each is dropped.
    for (const Codec& codec : CODECS) list += codec.extensions.substr(1);
    return list;
}

std::optional<BitmapRecord> gbmReadFile(const IString& fileName) {
    const IString key = extensionKey(fileName);
    for (const Codec& codec : CODECS) {
        // The blanks in the key make this a match of whole extensions: " .tif " is not found in "
        // .tiff ".
        if (codec.extensions.find(key) == std::string_view::npos) continue;
        // The chosen decoder has the last word: if it fails, no other is tried.
        if (const auto file = readWholeFile(fileName)) return codec.decode(*file);
    }
    return std::nullopt;
}

std::optional<PointerInfo> WinLoadFileIcon(const IString& fileName) {
    const auto file = readWholeFile(fileName);
    return file ? decodeIcon(*file) : std::nullopt;
}

}  // namespace pelorin
