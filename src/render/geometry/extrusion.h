#pragma once

#include "render/geometry/face_set.h"
#include "render/geometry/sweep.h"

namespace pelorin {

// An Extrusion's face set, swept at its first draw and never again whatever events arrive. It stands outside
// `ExtrusionRenderData` so that it is complete, and so default-constructible, where `Variants` makes one.
struct ExtrusionSurface {
    bool isSwept = false;
    VRMFVec3f points;
    VRMFVec2f texCoords;
    VRMFInt32 coordIndex, texCoordIndex;
    IndexedFaceSetRenderData faces;

    void take(const SweptMesh& mesh);
};

class ExtrusionRenderData : public RenderData {
public:
    void bind(VRNode& node) override;
    void draw(VRNode& node);

private:
    Variants<ExtrusionSurface, 6> variants_;
    ExtrusionSurface* surface_ = nullptr;
};

// An Extrusion also declares the fields of a face set, and is drawn as one.
class ExtrusionProcess final : public ProcessWith<ExtrusionRenderData, GeometryProcess> {
public:
    using ProcessWith::ProcessWith;

private:
    void draw(VRNode& node) override { dataOf(node).draw(node); }
};

}  // namespace pelorin
