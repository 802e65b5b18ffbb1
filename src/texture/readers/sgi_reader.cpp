/*
 * Reads an SGI image, plain or run-length encoded, into an RGBA texture. ImageOpen looks at the
 * magic number and only then loads the whole file, from which SGIImage takes its header fields.
 * isPlausible must accept these before anything is allocated or any row is read. The file keeps
 * each channel as a plane of its own, so for every row of the texture one row per channel is
 * fetched and channelsToRGBA interleaves them.
 */
#include "texture/readers/sgi_reader.h"

#include <array>
#include <cstdio>
#include <new>
#include <optional>

#include "platform/bitmap/byte_reader.h"
#include "platform/bitmap/image_size.h"
#include "platform/runtime/files.h"

namespace pelorin {
namespace {

constexpr uint16_t SGI_MAGIC = 474;
constexpr size_t HEADER_SIZE = 512;
constexpr size_t TABLE_ENTRY_SIZE = 4;
constexpr uint8_t RUN_LENGTH_STORAGE = 1;
constexpr unsigned LITERAL_RUN = 0x80, RUN_COUNT_MASK = 0x7F;

constexpr const char* OPEN_LABEL = "ImageOpen(const char*)";
constexpr const char* READ_LABEL = "readSGITexture(const char*)";

void trace(const char* label, const char* text, const IString& name = {}) {
    std::printf("%s%s%s\n", label, text, name.c_str());
    // Flushed at once, so that a line doesn't wait in the buffer when the output goes to a file or
    // a pipe.
    std::fflush(stdout);
}

struct SGIImage {
    // Reads from content, because file has been moved from by then. A header cut short is not
    // noticed here; isPlausible refuses such a file by its length.
    explicit SGIImage(std::vector<uint8_t> file) : content(std::move(file)) {
        ByteReader in(content, ByteOrder::BIG);
        in.skip(sizeof SGI_MAGIC);
        encoded = in.u8() == RUN_LENGTH_STORAGE;
        valueSize = in.u8() == 2 ? 2 : 1;
        in.skip(2);  // dimension
        width = in.u16();
        height = in.u16();
        channels = in.u16();
    }

    // The factor of type size_t comes first, so that the product is not computed as int, which
    // 65535 rows in 65535 channels would overflow.
    size_t rowCount() const { return size_t{1} * height * channels; }

    // Whether the file is long enough for its row tables or its plain rows.
    bool isPlausible() const {
        // An encoded row has two table entries, its start and its length. With 256 rows and 3
        // channels the file needs at least 512 + 768 * 8 = 6656 bytes; the runs themselves are
        // checked only when a row is read.
        const size_t bytesPerRow = encoded ? 2 * TABLE_ENTRY_SIZE : valueSize * width;
        return channels > 0 && isAcceptableImageSize(width, height) &&
               content.size() >= HEADER_SIZE + rowCount() * bytesPerRow;
    }

    // Of a two-byte value only the high byte counts.
    uint8_t readValue(ByteReader& in) const { return valueSize == 1 ? in.u8() : in.u16() >> 8; }
    // With two-byte values a run code takes two bytes as well, but its flag and count sit in the
    // low byte, which readValue would discard.
    unsigned readRunCode(ByteReader& in) const { return valueSize == 1 ? in.u8() : in.u16(); }

    std::vector<uint8_t> content;
    bool encoded;
    size_t valueSize;
    int width, height, channels;
};

bool beginsWithMagic(std::FILE* file) {
    std::array<uint8_t, sizeof SGI_MAGIC> start{};
    // Asks for both bytes as one element, so a file of a single byte counts as a failed read.
    return std::fread(start.data(), start.size(), 1, file) == 1 && ByteReader(start, ByteOrder::BIG).u16() == SGI_MAGIC;
}

std::optional<SGIImage> ImageOpen(const IString& fileName) {
    trace(OPEN_LABEL, " name - ", fileName);
    trace(OPEN_LABEL, " trying to open");
    const File file = openFile(fileName, "rb");
    if (!file) {
        trace(OPEN_LABEL, " image not opened");
        return std::nullopt;
    }
    // Every texture file is tried here first, whatever its type, so files of other kinds are
    // turned away after two bytes instead of being read whole.
    if (!beginsWithMagic(file.get())) {
        trace(OPEN_LABEL, " no imagic");
        return std::nullopt;
    }
    try {
        if (auto content = readWholeFile(fileName)) return SGIImage(std::move(*content));
    } catch (const std::bad_alloc&) {
        std::fputs("Out of memory!\n", stderr);
    }
    return std::nullopt;
}

// Values beyond the row's end are dropped, and those that the runs don't supply are 0.
void expandRuns(const SGIImage& image, ByteReader runs, std::span<uint8_t> row) {
    auto next = row.begin();
    while (next != row.end()) {
        const unsigned code = image.readRunCode(runs);
        const auto count = std::min<ptrdiff_t>(code & RUN_COUNT_MASK, row.end() - next);
        if (count == 0) break;
        // 0x83 copies the next three values, while 0x03 repeats the one next value three times.
        next = code & LITERAL_RUN ? std::generate_n(next, count, [&] { return image.readValue(runs); })
                                  : std::fill_n(next, count, image.readValue(runs));
    }
    std::fill(next, row.end(), 0);
}

// False when the file ends before the row does.
bool readSGIRow(const SGIImage& image, std::span<uint8_t> row, int y, int z) {
    ByteReader in(image.content, ByteOrder::BIG);
    // The planes follow one another: with 256 rows, row 5 of channel 2 has index 2 * 256 + 5 =
    // 517.
    const size_t index = y + size_t{1} * z * image.height;
    if (image.encoded) {
        in.seek(HEADER_SIZE + index * TABLE_ENTRY_SIZE);
        const uint32_t rowStart = in.u32();
        // The table of lengths follows the whole table of starts. With 768 rows in all, row 517
        // has its start at byte 2580 and its length at byte 5652.
        in.seek(HEADER_SIZE + (image.rowCount() + index) * TABLE_ENTRY_SIZE);
        const uint32_t rowLength = in.u32();
        in.seek(rowStart);
        expandRuns(image, ByteReader(in.take(rowLength), ByteOrder::BIG), row);
    } else {
        in.seek(HEADER_SIZE + index * image.width * image.valueSize);
        std::ranges::generate(row, [&] { return image.readValue(in); });
    }
    // Speaks only for this reader. The runs were read through a separate one, so runs that end
    // early leave zeros in the row instead of a failure.
    return !in.failed();
}

// The rows are luminance; luminance and alpha; red, green and blue; or those and alpha.
void channelsToRGBA(std::span<const std::vector<uint8_t>> rows, std::span<uint8_t> texels) {
    // One or two channels have no colour, so the first serves as red, green and blue; an even
    // number, 2 or 4, means that the last is alpha.
    const bool coloured = rows.size() >= 3, hasAlpha = rows.size() % 2 == 0;
    const auto &red = rows[0], &green = rows[coloured ? 1 : 0], &blue = rows[coloured ? 2 : 0];
    auto texel = texels.begin();
    for (size_t x = 0; x < red.size(); ++x) {
        const uint8_t alpha = hasAlpha ? rows.back()[x] : GLTexture::OPAQUE;
        texel = std::ranges::copy(std::array{red[x], green[x], blue[x], alpha}, texel).out;
    }
}

}  // namespace

std::unique_ptr<GLTexture> readSGITexture(const IString& fileName) {
    trace(READ_LABEL, " name - ", fileName);
    const std::optional<SGIImage> image = ImageOpen(fileName);
    if (!image) return nullptr;
    trace(READ_LABEL, " image opened");
    if (!image->isPlausible()) return nullptr;

    auto texture = std::make_unique<GLTexture>(image->width, image->height);
    // Channels beyond the texel's size are left unread, but image->channels still counts them, as
    // the position of the length table depends on it.
    texture->components = std::min(image->channels, GLTexture::TEXEL_SIZE);
    std::vector<std::vector<uint8_t>> rows(texture->components, std::vector<uint8_t>(image->width));
    for (int y = 0; y < image->height; ++y) {
        for (int z = 0; z < texture->components; ++z) {
            if (!readSGIRow(*image, rows[z], y, z)) return nullptr;
        }
        channelsToRGBA(rows, texture->row(y));
    }
    return texture;
}

}  // namespace pelorin
