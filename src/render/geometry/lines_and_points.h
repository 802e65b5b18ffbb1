// The geometry that is never lit. Without colours of its own it takes the current colour.
#pragma once

#include "render/geometry/geometry_process.h"
#include "render/geometry/vertex_data.h"

namespace pelorin {

struct IndexedLineSetRenderData : RenderData {
    struct State {
        CachedScan scan;
        Overlay<VRMFInt32> colorIndex;
    };

    Variants<State, 3> variants;
};

class IndexedLineSetProcess final : public ProcessWith<IndexedLineSetRenderData, GeometryProcess> {
public:
    using ProcessWith::ProcessWith;

private:
    void draw(VRNode& node) override;
};

class PointSetProcess final : public GeometryProcess {
public:
    using GeometryProcess::GeometryProcess;

private:
    void draw(VRNode& node) override;
};

}  // namespace pelorin
