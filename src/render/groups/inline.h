#pragma once

#include "render/opengl_process.h"
#include "render/url_fetch.h"

namespace pelorin {

struct CachedInline;

struct InlineRenderData final : RenderData {
    void bind(VRNode& node) override;

    const VRSFVec3f* bboxCenter = nullptr;
    const VRSFVec3f* bboxSize = nullptr;
    URLFetch<CachedInline> world;
};

// Draws another file in place, from the render after the one that got it. A file is read once per world, however many
// nodes name it. Its Viewpoints never bind, since only the lights pass and the drawing pass go into it.
class InlineProcess final : public ProcessWith<InlineRenderData> {
public:
    using ProcessWith::ProcessWith;

    void render(VRNode& node) override;
};

}  // namespace pelorin
