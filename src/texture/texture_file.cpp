/*
 * Loads image files into textures that fit OpenGL's limits, and uploads one only when it isn't
 * already the bound one. The settings act at load time: they bound the size that is requested from
 * the reader, then decide how the result is fitted. A record of the last bind, shared by all
 * TextureFile objects, lets bind skip a repeated upload.
 */
#include "texture/texture_file.h"

#include <unistd.h>

#include <algorithm>
#include <new>

#include "platform/runtime/files.h"
#include "texture/image_types.h"
#include "texture/readers/sgi_reader.h"
#include "texture/resample.h"

namespace pelorin {
namespace {

constexpr int MIN_SIZE_LEVEL = 1;
constexpr int EXPONENT_ABOVE_LEVEL = 2;

struct TextureSettings {
    uint8_t textureFillByte = 0;
    bool textureSquareFit = true;
    int textureMaxExponent = MAX_TEXTURE_EXPONENT;
    int textureBorder = 0;
} settings;

// The last bind, which says nothing about the context of another drawing period.
const TextureFile* boundTexture = nullptr;
DrawingPeriodId boundPeriod = NO_DRAWING_PERIOD;

int sizeLimit() {
    const int largestFitted = 1 << settings.textureMaxExponent;
    // Starts with a usable value, which stands if the query writes nothing.
    GLint largestAccepted = largestFitted;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestAccepted);
    return std::min(largestAccepted, largestFitted) - settings.textureBorder;
}

std::unique_ptr<GLTexture> readTexture(const IString& fileName) {
    // SGI files are recognised by content, so they are tried before the file type is asked for and
    // load under any name.
    if (auto texture = readSGITexture(fileName)) return texture;
    if (imageFileType(fileName, true) == IMAGE_UNKNOWN) return nullptr;
    const int limit = sizeLimit();
    return readTextureImage({fileName, limit, limit, FIT_CONTINUOUS});
}

}  // namespace

void setTextureFillByte(int value) {
    // Keeps the low eight bits: 256 becomes 0 and -1 becomes 255.
    settings.textureFillByte = static_cast<uint8_t>(value);
}

void setTextureSquareFit(bool square) {
    settings.textureSquareFit = square;
}

void setTextureSizeLimit(int level) {
    // Clamped before the addition, so a level of 20 counts as 8 and gives the exponent 10, and 0
    // counts as 1 and gives 3.
    settings.textureMaxExponent =
        std::clamp(level, MIN_SIZE_LEVEL, MAX_TEXTURE_EXPONENT - EXPONENT_ABOVE_LEVEL) + EXPONENT_ABOVE_LEVEL;
}

void setTextureBorder(int texels) {
    settings.textureBorder = texels;
}

void forgetBoundTexture() {
    boundTexture = nullptr;
}

void unbindTexture() {
    glBindTexture(GL_TEXTURE_2D, 0);
    forgetBoundTexture();
}

bool fileExists(const IString& name) {
    return access(systemPath(name).c_str(), F_OK) == 0;
}

TextureFile::~TextureFile() {
    unload();
}

void TextureFile::unload() {
    texture_.reset();
    // The record is a bare address. Left in place, it would make bind skip the upload after a
    // reload, or for a new object at the same address.
    if (boundTexture == this) forgetBoundTexture();
}

bool TextureFile::load(const IString& fileName) {
    unload();
    fileName_ = fileName;
    if (!fileExists(fileName_)) return false;
    try {
        texture_ = readTexture(fileName_);
        settings.textureSquareFit ? fitSquare() : fitPowerOfTwo();
    } catch (const std::bad_alloc&) {
        // Memory may run out while fitting, with a texture already present, so that is dropped
        // too.
        unload();
    }
    return isLoaded();
}

void TextureFile::bind() {
    if (!texture_ || (boundTexture == this && boundPeriod == currentDrawingPeriod())) return;
    boundTexture = this;
    boundPeriod = currentDrawingPeriod();
    texture_->upload();
}

void TextureFile::fitPowerOfTwo() {
    if (texture_) texture_->resizeToPowerOfTwo(settings.textureMaxExponent);
}

void TextureFile::fitSquare() {
    if (texture_) texture_->fitInSquare(settings.textureMaxExponent, settings.textureBorder, settings.textureFillByte);
}

}  // namespace pelorin
