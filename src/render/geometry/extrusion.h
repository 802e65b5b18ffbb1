#pragma once

#include "render/geometry/face_set.h"
#include "render/geometry/sweep.h"

namespace pelorin {

class ExtrusionRenderData : public RenderData {
public:
    void bind(VRNode& node) override;
    void draw(VRNode& node);

private:
    // Swept at its first draw, and never again whatever events arrive.
    struct Surface {
        bool isSwept = false;
        VRMFVec3f points;
        VRMFVec2f texCoords;
        VRMFInt32 coordIndex, texCoordIndex;
        IndexedFaceSetRenderData faces;

        void take(const SweptMesh& mesh);
    };

    Variants<Surface, 6> variants_;
    Surface* surface_ = nullptr;
};

// An Extrusion also declares the fields of a face set, and is drawn as one.
class ExtrusionProcess final : public ProcessWith<ExtrusionRenderData, GeometryProcess> {
public:
    using ProcessWith::ProcessWith;

private:
    void draw(VRNode& node) override { dataOf(node).draw(node); }
};

}  // namespace pelorin
