#pragma once

#include "render/geometry/geometry_process.h"
#include "render/geometry/shape_state.h"

namespace pelorin {

// So many grid points may lack a height, and lie at 0. When more do, only the rows with all their heights are drawn.
inline constexpr size_t MAX_MISSING_HEIGHTS = 4096;

struct ElevationGridRenderData : RenderData {
    struct State {
        NormalOverlay normals;
        Overlay<VRMFVec2f> texCoords;
    };

    Variants<State, 9> variants;
};

class ElevationGridProcess final : public ProcessWith<ElevationGridRenderData, GeometryProcess> {
public:
    using ProcessWith::ProcessWith;

private:
    void draw(VRNode& node) override;
};

}  // namespace pelorin
