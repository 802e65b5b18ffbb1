// Image files for the tests: small pictures whose pixels can be computed, written by netpbm or put together by hand.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "support/picture.h"
#include "texture/gl_texture.h"
#include "texture/image_request.h"

namespace pelorin::test {

using namespace std::string_literals;

// The colour at (x, y), where y runs downwards.
using Painter = std::function<Rgb(int x, int y)>;

// Odd, so that rows need padding.
inline constexpr int WIDTH = 21, HEIGHT = 13;
inline constexpr Rgb COLOURS[] = {RED, GREEN, BLUE, WHITE, BLACK, {255, 170, 0}};

// Runs on the left, noise on the right.
int colourIndex(int x, int y);
Rgb colourful(int x, int y);
Rgb greys(int x, int y);
Rgb bilevel(int x, int y);

std::string ppmOf(const Painter& painter, int width = WIDTH, int height = HEIGHT);

// What a shell command writes when it reads the input, which it also finds in the file $IN.
std::string piped(const std::string& input, const std::string& command);

std::string bytes(std::initializer_list<int> values);
std::string zeros(size_t count);
std::string le16(uint32_t value);
std::string le32(uint32_t value);
std::string be16(uint32_t value);
std::string be32(uint32_t value);

// The file with some bytes overwritten.
std::string patched(std::string file, size_t offset, const std::string& replacement);

// A Windows or OS/2 bitmap with the palette COLOURS.
struct BitmapRecipe {
    std::string type = "BM";
    int infoSize = 40, width = WIDTH, height = HEIGHT, depth = 8, compression = 0;
    std::string masks{}, pixels{};

    std::string headers(size_t pixelOffset) const;
    std::string file() const;
};

// A version 2 PICT with the palette COLOURS.
std::string pictOf(int width, int height, const std::string& rows, int rowBytes = 0);

// A grey TIFF whose tiles, side by side, are all the same bytes.
std::string tiledTIFF(int width, int height, int tileWidth, int tileHeight, int compression, const std::string& tile);

std::string sgiHeader(bool encoded, int valueSize, int width, int height, int channels);

// The picture before it is fitted, as the readers give it for a file of this content.
std::unique_ptr<GLTexture> readImage(const std::string& content, const std::string& extension,
                                     ImageRequest request = {});

// y runs downwards.
Rgb colourOf(const GLTexture& texture, int x, int y);

// Empty when the texture shows the picture; else the first difference.
std::string difference(const GLTexture* texture, const Painter& expected, int width = WIDTH, int height = HEIGHT,
                       int tolerance = 0);

}  // namespace pelorin::test
