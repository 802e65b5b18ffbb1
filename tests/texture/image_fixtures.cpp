#include "texture/image_fixtures.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/runtime/files.h"
#include "platform/runtime/scoped.h"
#include "support/scratch_file.h"
#include "texture/image_types.h"
#include "texture/readers/sgi_reader.h"

namespace pelorin::test {

int colourIndex(int x, int y) {
    return (x < 8 ? y / 3 : x * x / 7 + y * (x + 1) / 2) % static_cast<int>(std::size(COLOURS));
}

Rgb colourful(int x, int y) {
    return COLOURS[colourIndex(x, y)];
}

Rgb greys(int x, int y) {
    const int level = colourIndex(x, y) * 51;
    return {level, level, level};
}

Rgb bilevel(int x, int y) {
    return colourIndex(x, y) < 2 ? BLACK : WHITE;
}

std::string ppmOf(const Painter& painter, int width, int height) {
    std::string file = "P6 " + std::to_string(width) + ' ' + std::to_string(height) + " 255\n";
    for (int i = 0; i < width * height; ++i) {
        const Rgb colour = painter(i % width, i / width);
        file += bytes({colour.r, colour.g, colour.b});
    }
    return file;
}

std::string piped(const std::string& input, const std::string& command) {
    const ScratchFile in(input), out("");
    const std::string line = "IN='" + in.name() + "'; (" + command + ") <\"$IN\" >'" + out.name() + "' 2>/dev/null";
    if (std::system(line.c_str()) != 0) throw std::runtime_error("failed: " + command);
    return std::string(asText(readWholeFile(out.name()).value()));
}

std::string bytes(std::initializer_list<int> values) {
    return {values.begin(), values.end()};
}

std::string zeros(size_t count) {
    return std::string(count, '\0');
}

std::string le16(uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8)};
}

std::string le32(uint32_t value) {
    return le16(value) + le16(value >> 16);
}

std::string be16(uint32_t value) {
    return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string be32(uint32_t value) {
    return be16(value >> 16) + be16(value);
}

std::string patched(std::string file, size_t offset, const std::string& replacement) {
    return file.replace(offset, replacement.size(), replacement);
}

std::string BitmapRecipe::headers(size_t pixelOffset) const {
    const bool isOld = infoSize == 12;
    std::string info = le32(infoSize) + (isOld ? le16(width) + le16(height) : le32(width) + le32(height)) + le16(1) +
                       le16(depth) + le32(compression) + zeros(20) + masks;
    if (infoSize != 40) info.resize(infoSize);
    for (int i = 0; depth <= 8 && i < 1 << depth; ++i) {
        const Rgb colour = COLOURS[i % std::size(COLOURS)];
        info += bytes({colour.b, colour.g, colour.r}) + zeros(isOld ? 0 : 1);
    }
    return type + le32(14 + infoSize) + le32(0) + le32(pixelOffset) + info;
}

std::string BitmapRecipe::file() const {
    return headers(headers(0).size()) + pixels;
}

std::string pictOf(int width, int height, const std::string& rows, int rowBytes) {
    std::string file = zeros(518) + be16(height) + be16(width) + be32(0x001102FF) + zeros(26) + be16(1) + zeros(10) +
                       be16(0x98) + be16(0x8000 | (rowBytes ? rowBytes : width)) + zeros(50) +
                       be16(std::size(COLOURS) - 1);
    for (const Rgb& colour : COLOURS)
        file += be16(0) + be16(colour.r * 257) + be16(colour.g * 257) + be16(colour.b * 257);
    return file + zeros(18) + rows;
}

std::string tiledTIFF(int width, int height, int tileWidth, int tileHeight, int compression, const std::string& tile) {
    const int count = (width + tileWidth - 1) / tileWidth, tables = 8 + tile.size();
    const auto entry = [](int tag, int value, int values = 1) {
        return le16(tag) + le16(4) + le32(values) + le32(value);
    };
    return "II*\0"s + le32(tables + 8 * count) + tile + repeated(le32(8), count) + repeated(le32(tile.size()), count) +
           le16(9) + entry(256, width) + entry(257, height) + entry(258, 8) + entry(259, compression) + entry(262, 1) +
           entry(322, tileWidth) + entry(323, tileHeight) + entry(324, tables, count) +
           entry(325, tables + 4 * count, count) + le32(0);
}

std::string sgiHeader(bool encoded, int valueSize, int width, int height, int channels) {
    return be16(474) + bytes({encoded, valueSize}) + be16(3) + be16(width) + be16(height) + be16(channels) + zeros(500);
}

std::unique_ptr<GLTexture> readImage(const std::string& content, const std::string& extension, ImageRequest request) {
    request.fileName = "picture." + extension;
    const std::vector<uint8_t> file(content.begin(), content.end());
    writeWholeFile(request.fileName, MEMORY_FILE_MODE, file);
    const ScopeExit removal([&] { removeFile(request.fileName); });
    return extension == "rgb" ? readSGITexture(request.fileName) : readTextureImage(request);
}

Rgb colourOf(const GLTexture& texture, int x, int y) {
    const Bytes texel = texture.texels().subspan(size_t{4} * ((texture.height() - 1 - y) * texture.width() + x));
    return {texel[0], texel[1], texel[2]};
}

std::string difference(const GLTexture* texture, const Painter& expected, int width, int height, int tolerance) {
    if (!texture) return "no texture";
    std::ostringstream text;
    if (texture->width() != width || texture->height() != height)
        text << texture->width() << " x " << texture->height();
    for (int i = 0; i < width * height && text.tellp() == 0; ++i) {
        const int x = i % width, y = i / width;
        const Rgb colour = colourOf(*texture, x, y);
        if (!colour.isNear(expected(x, y), tolerance))
            text << colour << " for " << expected(x, y) << " at " << x << ", " << y;
    }
    return text.str();
}

}  // namespace pelorin::test
