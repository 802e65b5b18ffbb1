/*
 * Sets up OpenGL texturing for the shape that is drawn next. An image texture comes from a fetched
 * file by way of the viewer's cache, a pixel texture from texels in the node itself; both make
 * their texels current first and then share apply(). Since the state stays in OpenGL afterwards, a
 * texture that can't be used switches GL_TEXTURE_2D off, or the shape would wear the one before
 * it.
 */
#include "render/appearance/textures.h"

#include "math/gl_state.h"
#include "render/viewer_state.h"
#include "texture/resample.h"

namespace pelorin {
namespace {

constexpr int SIZE_LIMIT_LEVEL = 10;
constexpr int WITH_ALPHA = 4;
constexpr float ALPHA_CUT_OFF = 0.5f;
constexpr GLenum FORMAT_BY_COMPONENTS[] = {GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};

bool texturesApply() {
    return renderPass == PASS_DRAW && currentWorldState->textures;
}

// A file that can't be loaded is not remembered.
TextureFile* findOrLoadTexture(const IString& file, const IString& /*url*/) {
    // The key is in lower case, so names that differ only in case share one texture.
    return findOrLoad(currentViewer->textureCache, lowerCaseCopy(file), [&] {
        setTextureFillByte(0);
        setTextureBorder(0);
        setTextureSquareFit(false);
        setTextureSizeLimit(SIZE_LIMIT_LEVEL);
        auto texture = std::make_unique<TextureFile>();
        texture->load(file);
        return texture->isLoaded() ? std::move(texture) : nullptr;
    });
}

// Resamples an image at most once for as long as its entry stays: the result is kept under the
// address of the field. An image that already has the right size is used in place, without a copy.
const std::vector<uint8_t>& texelsAt(const TextureSize& size, PixelTextureRenderData& data) {
    const VRSFImage& image = *data.image;
    const TextureSize given{image.width, image.height};
    if (size == given) return image.pixels;

    std::vector<uint8_t>& texels = data.resampled[&image];
    if (texels.empty()) texels = resampleTexels(image.pixels, image.components, given, size);
    return texels;
}

// Events leave an image as it is, so only the file gives it texels; still, none are read beyond what it holds.
bool hasAllTexels(const VRSFImage& image) {
    // The bound on components also keeps the index into FORMAT_BY_COMPONENTS within its four
    // entries.
    if (image.width < 1 || image.height < 1 || image.components < 1 || image.components > WITH_ALPHA) return false;
    // Starting from a size_t keeps the whole product in that type. An image of 2 by 3 with 3
    // components must hold exactly 18 bytes.
    return image.pixels.size() == size_t{1} * image.width * image.height * image.components;
}

}  // namespace

void TextureRenderData::bind(VRNode& node) {
    bindField(repeatS, node, "repeatS");
    bindField(repeatT, node, "repeatT");
}

void TextureRenderData::apply(int components) const {
    // The texture takes the place of the material's colour.
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, GLVector(1, 1, 1).data());
    glColor3f(1, 1, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    // These settings belong to the texture that is bound at the moment, so callers bind theirs
    // before apply().
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeatS->value ? GL_REPEAT : GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeatT->value ? GL_REPEAT : GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Appearance renders its Material first, so this replaces the blending chosen there.
    setEnabled(GL_BLEND, components == WITH_ALPHA);
    if (components == WITH_ALPHA) {
        glEnable(GL_ALPHA_TEST);
        // An alpha of exactly 0.5 is dropped too; only what lies above it is drawn.
        glAlphaFunc(GL_GREATER, ALPHA_CUT_OFF);
    }
    glEnable(GL_TEXTURE_2D);
}

void ImageTextureRenderData::bind(VRNode& node) {
    TextureRenderData::bind(node);
    texture.bind(fieldOf<VRMFString>(node, "url"));
}

void ImageTextureProcess::render(VRNode& node) {
    if (!texturesApply()) return;
    ImageTextureRenderData& data = dataOf(node);
    data.texture.advance(findOrLoadTexture);

    TextureFile* texture = data.texture.found();
    if (!texture) return glDisable(GL_TEXTURE_2D);
    texture->bind();
    data.apply(texture->components());
}

void PixelTextureRenderData::bind(VRNode& node) {
    TextureRenderData::bind(node);
    bindField(image, node, "image");
}

void PixelTextureProcess::render(VRNode& node) {
    if (!texturesApply()) return;
    PixelTextureRenderData& data = dataOf(node);
    const VRSFImage& image = *data.image;
    if (!hasAllTexels(image)) return glDisable(GL_TEXTURE_2D);

    const TextureSize size{nearestPowerOfTwo(image.width), nearestPowerOfTwo(image.height)};
    // glTexImage2D writes into whatever texture is bound, which could otherwise be one that an
    // ImageTexture left behind.
    unbindTexture();
    // The rows have no padding. With OpenGL's default of 4, a row of 2 RGB texels, 6 bytes, would
    // be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, image.components, size.width, size.height, 0,
                 FORMAT_BY_COMPONENTS[image.components - 1], GL_UNSIGNED_BYTE, texelsAt(size, data).data());
    data.apply(image.components);
}

template <>
void TextureTransformProcess::render(VRNode& node) {
    if (!texturesApply()) return;
    const auto vectorOf = [&](std::string_view field, float z) {
        const auto [x, y] = fieldOf<VRSFVec2f>(node, field).value;
        return GLVector(x, y, z);
    };
    const GLVector centre = vectorOf("center", 0);

    glMatrixMode(GL_TEXTURE);
    // Starts afresh, so that the transform of an earlier shape does not add to this one.
    glLoadIdentity();
    translateBy(vectorOf("translation", 0));
    translateBy(centre);
    rotateBy({0, 0, 1, fieldOf<VRSFFloat>(node, "rotation").value});
    scaleBy(vectorOf("scale", 1));
    translateBy(-centre);
    // The geometry that follows counts on the model-view matrix being the current one.
    glMatrixMode(GL_MODELVIEW);
}

// For a shape without a TextureTransform, which would otherwise be drawn with the matrix of an
// earlier shape.
void resetTextureMatrix() {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace pelorin
