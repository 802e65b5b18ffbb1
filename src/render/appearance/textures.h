// These act only in the drawing pass, and only while the world's textures are switched on.
#pragma once

#include <unordered_map>
#include <vector>

#include "render/opengl_process.h"
#include "render/url_fetch.h"

namespace pelorin {

class TextureFile;

struct TextureRenderData : RenderData {
    void bind(VRNode& node) override;

    // Switches texturing on, with the state that both kinds of texture share.
    void apply(int components) const;

    const VRSFBool *repeatS = nullptr, *repeatT = nullptr;
};

struct ImageTextureRenderData final : TextureRenderData {
    void bind(VRNode& node) override;

    URLFetch<TextureFile> texture;
};

// Shapes are drawn untextured until the file has come, and for good if it can't be used.
class ImageTextureProcess final : public ProcessWith<ImageTextureRenderData> {
public:
    using ProcessWith::ProcessWith;

    void render(VRNode& node) override;
};

struct PixelTextureRenderData final : TextureRenderData {
    void bind(VRNode& node) override;

    const VRSFImage* image = nullptr;
    // Images whose sides had to be made powers of two. The field itself may be a shared default, so it stays as it is.
    std::unordered_map<const VRSFImage*, std::vector<uint8_t>> resampled;
};

class PixelTextureProcess final : public ProcessWith<PixelTextureRenderData> {
public:
    using ProcessWith::ProcessWith;

    void render(VRNode& node) override;
};

using TextureTransformProcess = DrawingProcess<struct TextureTransformKind>;
template <>
void TextureTransformProcess::render(VRNode& node);

// Leaves GL_MODELVIEW as the matrix mode.
void resetTextureMatrix();

}  // namespace pelorin
