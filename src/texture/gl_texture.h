#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/runtime/drawing_period.h"
#include "texture/image_buffer.h"

namespace pelorin {

// Blue, green, red triples without row padding.
inline constexpr GLenum TEXTURE_FORMAT_BGR = 0x9000;

// An RGBA picture in memory, bottom row first, and the display list that makes it OpenGL's texture.
class GLTexture {
public:
    static constexpr int TEXEL_SIZE = 4;
    static constexpr uint8_t OPAQUE = 255;

    // The format is GL_RGB, GL_RGBA or TEXTURE_FORMAT_BGR. Any other, or too few pixels, give an empty texture.
    GLTexture(int width, int height, GLenum format, int rowAlignment, std::vector<uint8_t> pixels);
    // The buffer must have 24 bits to a pixel.
    explicit GLTexture(const ImageBuffer& buffer);
    // All bytes are 0.
    GLTexture(int width, int height);
    ~GLTexture();
    GLTexture(const GLTexture&) = delete;
    GLTexture& operator=(const GLTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::span<const uint8_t> texels() const { return texels_; }
    std::span<uint8_t> row(int y) { return {&texels_[y * rowSize()], rowSize()}; }

    // Makes the opaque texels of this colour transparent.
    void setColorKey(uint8_t red, uint8_t green, uint8_t blue);

    // These three leave an empty texture alone.
    void resample(int newWidth, int newHeight);
    void resizeToPowerOfTwo(int maxExponent);
    void fitInSquare(int maxExponent, int border, uint8_t fillByte);

    // Makes this the texture image of the current context. The first call of each drawing period compiles the list.
    void upload();

    // How many of a texel's four bytes OpenGL keeps: 1 luminance, 2 luminance and alpha, 3 colour, 4 all.
    int components = 3;

private:
    size_t rowSize() const { return size_t{TEXEL_SIZE} * width_; }
    void takeTriples(std::span<const uint8_t> pixels, size_t stride, bool blueFirst);
    bool ownsList() const;

    std::vector<uint8_t> texels_;
    int width_, height_;
    GLuint listId_ = 0;
    DrawingPeriodId listPeriod_ = NO_DRAWING_PERIOD;
};

// Of a buffer of any depth; null for an empty one.
std::unique_ptr<GLTexture> makeTexture(ImageBuffer buffer);

}  // namespace pelorin
