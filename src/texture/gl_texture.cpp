/*
 * Holds a picture as RGBA texels, edits it in memory and hands it to OpenGL. The constructors
 * bring other layouts to four bytes a texel, and an empty texels_ means that there is no picture.
 * Edits belong before upload(): later calls in the same drawing period only call the display list
 * and do not read the texels again.
 */
#include "texture/gl_texture.h"

#include <algorithm>
#include <array>

#include "texture/image_request.h"
#include "texture/resample.h"

namespace pelorin {
namespace {

constexpr std::array<uint8_t, GLTexture::TEXEL_SIZE> TRANSPARENT_BLUE{0, 0, 255, 0};

// Doubles from 2 until the side less the border holds the longer side, or the exponent is reached.
// For 100 texels and a border of 2, 64 leaves only 62, so the side is 128; with a maxExponent of 6
// it stays 64 and the picture has to shrink.
int squareSide(int longerSide, int maxExponent, int border) {
    int side = 2;
    for (int exponent = 1; exponent < maxExponent && side - border < longerSide; ++exponent) side *= 2;
    return side;
}

}  // namespace

GLTexture::GLTexture(int width, int height, GLenum format, int rowAlignment, std::vector<uint8_t> pixels)
    : width_(width), height_(height) {
    // Rows may be padded here: with a width of 5 and an alignment of 4, the 15 bytes of a row take
    // up 16.
    if (format == GL_RGB) takeTriples(pixels, roundUp(TRUE_COLOUR_SIZE * width, std::max(rowAlignment, 1)), false);
    if (format == TEXTURE_FORMAT_BGR) takeTriples(pixels, TRUE_COLOUR_SIZE * width, true);
    if (format == GL_RGBA && pixels.size() >= rowSize() * height) texels_ = std::move(pixels);
}

GLTexture::GLTexture(const ImageBuffer& buffer) : width_(buffer.width()), height_(buffer.height()) {
    if (buffer.bitsPerPixel() == TRUE_COLOUR_DEPTH) takeTriples(buffer.image().data, buffer.stride(), true);
}

GLTexture::GLTexture(int width, int height) : width_(width), height_(height) {
    texels_.resize(rowSize() * height);
}

GLTexture::~GLTexture() {
    if (!ownsList()) return;
    glDeleteLists(listId_, 1);
    glDeleteTextures(1, &listId_);
}

void GLTexture::takeTriples(std::span<const uint8_t> pixels, size_t stride, bool blueFirst) {
    // Returning before the resize leaves texels_ empty, which the editing methods check for.
    if (pixels.size() < stride * height_) return;
    texels_.resize(rowSize() * height_);
    // Green is in the middle either way; red and blue trade offsets 0 and 2.
    const int red = blueFirst ? 2 : 0, blue = 2 - red;
    uint8_t* texel = texels_.data();
    for (int y = 0; y < height_; ++y) {
        const uint8_t* triple = pixels.data() + y * stride;
        for (int x = 0; x < width_; ++x, triple += TRUE_COLOUR_SIZE) {
            texel = std::ranges::copy(std::array{triple[red], triple[1], triple[blue], OPAQUE}, texel).out;
        }
    }
}

void GLTexture::setColorKey(uint8_t red, uint8_t green, uint8_t blue) {
    // The key includes alpha, so texels that an earlier key made transparent do not match again.
    const std::array key{red, green, blue, OPAQUE};
    for (size_t at = 0; at + TEXEL_SIZE <= texels_.size(); at += TEXEL_SIZE) {
        if (std::equal(key.begin(), key.end(), &texels_[at])) std::ranges::copy(TRANSPARENT_BLUE, &texels_[at]);
    }
    // With 3 components OpenGL would drop the alpha that was just written.
    components = TEXEL_SIZE;
}

void GLTexture::resample(int newWidth, int newHeight) {
    if (texels_.empty() || (newWidth == width_ && newHeight == height_)) return;
    texels_ = resampleTexels(texels_, TEXEL_SIZE, {width_, height_}, {newWidth, newHeight});
    width_ = newWidth;
    height_ = newHeight;
}

void GLTexture::resizeToPowerOfTwo(int maxExponent) {
    resample(nearestPowerOfTwo(width_, maxExponent), nearestPowerOfTwo(height_, maxExponent));
}

void GLTexture::fitInSquare(int maxExponent, int border, uint8_t fillByte) {
    if (texels_.empty()) return;
    const int side = squareSide(std::max(width_, height_), maxExponent, border);
    // A border as wide as the side would leave no room: a side of 2 and a border of 5 give -3,
    // which becomes 1.
    const int room = std::clamp(side - border, 1, side);
    const ImageRequest request{.maxWidth = room, .maxHeight = room, .fitMode = FIT_CONTINUOUS};
    const double scale = request.scaleFactor(width_, height_);
    // Truncation could take a thin picture to 0: 1000 by 1 in a room of 128 has the scale 0.128,
    // and its height is kept at 1.
    const auto scaled = [&](int length) { return std::clamp(static_cast<int>(scale * length), 1, room); };
    resample(scaled(width_), scaled(height_));

    std::vector<uint8_t> square(size_t{TEXEL_SIZE} * side * side, fillByte);
    const size_t left = (side - width_) / 2, bottom = (side - height_) / 2;
    // row() depends on width_ and texels_, so both may change only after this loop. A picture of
    // 128 by 64 in a square of 128 starts at left 0 and bottom 32.
    for (int y = 0; y < height_; ++y) std::ranges::copy(row(y), &square[((bottom + y) * side + left) * TEXEL_SIZE]);
    texels_ = std::move(square);
    width_ = height_ = side;
}

// Outside the period in which it was compiled, the number names no list, or somebody else's.
bool GLTexture::ownsList() const {
    return listId_ != 0 && listPeriod_ != NO_DRAWING_PERIOD && listPeriod_ == currentDrawingPeriod();
}

// The texels go into a texture object, and the list only selects it: a list that loads them again at every change of
// texture makes a frame many times slower. The object has the list's number, so the two are deleted together.
void GLTexture::upload() {
    if (ownsList()) {
        glCallList(listId_);
        return;
    }
    listId_ = glGenLists(1);
    listPeriod_ = currentDrawingPeriod();
    // Executing while compiling also binds the new object now, and glTexImage2D below needs it
    // bound. The image is loaded after glEndList to keep it out of the list.
    glNewList(listId_, GL_COMPILE_AND_EXECUTE);
    glBindTexture(GL_TEXTURE_2D, listId_);
    glEndList();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, components, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels_.data());
}

std::unique_ptr<GLTexture> makeTexture(ImageBuffer buffer) {
    if (buffer.isEmpty()) return nullptr;
    // The constructor below takes only 24 bits and would leave any other depth empty. The buffer
    // is a parameter by value, so the caller's own object keeps its depth.
    buffer.toRGB24();
    return std::make_unique<GLTexture>(buffer);
}

}  // namespace pelorin
