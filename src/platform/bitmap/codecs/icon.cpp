/*
 * Decodes Windows and OS/2 icons, choosing one image where a file holds several. The first four
 * bytes select the format. For either one, only headers or directory entries are compared, and
 * pixels are decoded for the winner alone. If that one fails to decode, the result is nothing,
 * without a second choice.
 */
#include "platform/bitmap/codecs/icon.h"

#include <algorithm>
#include <tuple>

#include "platform/bitmap/codecs/bmp.h"
#include "platform/bitmap/codecs/png.h"

namespace pelorin {
namespace {

using namespace std::string_view_literals;

// The literal needs its suffix: without it, the text would end at the first zero byte and be
// empty, which every file starts with.
constexpr std::string_view WINDOWS_ICON = "\0\0\1\0"sv;
constexpr int SIDE_WRITTEN_AS_0 = 256;

// Later versions in an OS/2 array are not looked at.
constexpr int MAX_ICON_VERSIONS = 256;

// A bitmap of which only the headers have been read.
struct StoredBitmap {
    std::string_view type;
    BitmapInfo info;
    Bytes pixels;

    std::optional<BitmapRecord> decode() const { return decodeBitmapPixels(info, pixels); }
};

struct OS2Icon {
    StoredBitmap masks;
    std::optional<StoredBitmap> colours;

    // Width counts before depth: a monochrome icon 64 wide beats a coloured one 32 wide. At equal
    // width, any coloured icon beats a monochrome one, whose depth counts as 0.
    auto rank() const { return std::pair(masks.info.width, colours ? colours->info.bitsPerPixel : 0); }
};

std::optional<StoredBitmap> readStoredBitmap(ByteReader& in, Bytes file) {
    const BitmapFileHeader header(in);
    const std::optional<BitmapInfo> info = readBitmapInfo(in);
    // The offset counts from the start of the file, not from this header. One past the end must be
    // refused before subspan, which requires it to be within range.
    if (!info || header.pixelOffset > file.size()) return std::nullopt;
    return StoredBitmap{header.type, *info, file.subspan(header.pixelOffset)};
}

std::optional<OS2Icon> readOS2Icon(ByteReader& in, Bytes file) {
    const std::optional<StoredBitmap> masks = readStoredBitmap(in, file);
    if (!masks) return std::nullopt;
    if (masks->type == "IC" || masks->type == "PT") return OS2Icon{*masks, std::nullopt};
    if (masks->type != "CI" && masks->type != "CP") return std::nullopt;
    // The header of the colour bitmap directly follows the colour table of the masks, where the
    // reader now stands.
    const std::optional<StoredBitmap> colours = readStoredBitmap(in, file);
    if (!colours) return std::nullopt;
    return OS2Icon{*masks, colours};
}

std::optional<OS2Icon> findBestOS2Icon(Bytes file) {
    std::optional<OS2Icon> best;
    uint32_t next = 0;
    // The first entry is at offset 0, which as a link means the end. The limit also stops links
    // that lead round in a circle.
    for (int i = 0; i < MAX_ICON_VERSIONS && (i == 0 || next != 0); ++i) {
        // Each entry gets a new reader, because a failed one stays failed.
        ByteReader in(file);
        in.seek(next);
        next = readArrayLink(in);
        const std::optional<OS2Icon> icon = readOS2Icon(in, file);
        // An unreadable entry is passed over, but its link is still followed. Of equals, the
        // earlier stays.
        if (icon && (!best || icon->rank() > best->rank())) best = icon;
    }
    return best;
}

std::optional<PointerInfo> decodeOS2Icon(Bytes file) {
    const std::optional<OS2Icon> icon = findBestOS2Icon(file);
    if (!icon) return std::nullopt;
    PointerInfo pointer{icon->colours ? icon->colours->decode() : std::nullopt, icon->masks.decode()};
    // An icon may lack colours, but colours that are present must decode.
    if (!pointer.pointerBitmap || (icon->colours && !pointer.colourBitmap)) return std::nullopt;
    return pointer;
}

// Older directories don't state the depth; there the longer image is the deeper one.
uint32_t findBestWindowsImage(ByteReader& directory) {
    const auto side = [](uint8_t written) { return written == 0 ? SIDE_WRITTEN_AS_0 : written; };
    // It starts as all zeros, so any real entry beats it.
    std::tuple<int, int, uint32_t, uint32_t> best;
    for (int count = directory.u16(); count > 0 && !directory.failed(); --count) {
        const int width = side(directory.u8()), height = side(directory.u8());
        directory.skip(4);  // colours, planes
        const int depth = directory.u16();
        const uint32_t length = directory.u32(), offset = directory.u32();
        // Tuples compare from the left: 48x48 at 4 bits (2304 pixels) beats 32x32 at 24 bits
        // (1024). Depth, then length, decide only between equal areas.
        best = std::max(best, {width * height, depth, length, offset});
    }
    return std::get<3>(best);
}

std::optional<BitmapRecord> decodeWindowsImage(ByteReader& in) {
    in.seek(findBestWindowsImage(in));
    // This catches a directory that breaks off as well as an offset beyond the file, since seek
    // does not clear an earlier failure.
    if (in.failed()) return std::nullopt;
    if (sizeOfPNG(in.rest())) return decodePNG(in.rest());
    std::optional<BitmapInfo> info = readBitmapInfo(in);
    if (!info) return std::nullopt;
    // An image of 32 rows states 64. The colour rows come first, so half the height decodes them
    // and leaves the mask unread.
    info->height /= 2;  // it counts the rows of the mask as well
    return decodeBitmapPixels(*info, in.rest());
}

}  // namespace

std::optional<PointerInfo> decodeIcon(Bytes file) {
    ByteReader in(file);
    if (!in.accept(WINDOWS_ICON)) return decodeOS2Icon(file);
    PointerInfo pointer{decodeWindowsImage(in), std::nullopt};
    if (!pointer.colourBitmap) return std::nullopt;
    return pointer;
}

}  // namespace pelorin
