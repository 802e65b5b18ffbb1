// Textures loaded from image files. The settings and the record of the last bind belong to the whole process: use all
// of this under the GL lock.
#pragma once

#include <memory>

#include "platform/runtime/strings.h"
#include "texture/gl_texture.h"

namespace pelorin {

// Settings for the loads that follow.
void setTextureFillByte(int value);     // fills what a picture leaves free of its square; at first 0
void setTextureSquareFit(bool square);  // centre in a square, or stretch each side to a power of two; at first true
void setTextureSizeLimit(int level);    // from level 1, 8 texels a side, to level 8, 1024 texels; at first 8
void setTextureBorder(int texels);      // kept free of the picture; at first 0

// Call this whenever OpenGL's texture image may have changed other than by a bind, so that the next bind is not
// skipped.
void forgetBoundTexture();
// Call this before loading a texture image yourself, so that it replaces no file's.
void unbindTexture();

bool fileExists(const IString& name);

// May be destroyed with any context current, or none.
class TextureFile {
public:
    TextureFile() = default;
    ~TextureFile();
    TextureFile(const TextureFile&) = delete;
    TextureFile& operator=(const TextureFile&) = delete;

    // Drops what was loaded before. False when the file is missing, damaged, too large or of an unknown kind.
    bool load(const IString& fileName);
    bool isLoaded() const { return texture_ != nullptr; }

    // Makes this OpenGL's texture image. Texture parameters and switching texturing on are left to the caller.
    void bind();

    void fitPowerOfTwo();
    void fitSquare();

    const IString& fileName() const { return fileName_; }
    const GLTexture* texture() const { return texture_.get(); }
    int components() const { return texture_ ? texture_->components : 0; }

private:
    void unload();

    std::unique_ptr<GLTexture> texture_;
    IString fileName_;
};

}  // namespace pelorin
