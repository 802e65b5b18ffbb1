#pragma once

#include "render/geometry/geometry_process.h"

namespace pelorin {

class BoxProcess final : public GeometryProcess {
public:
    using GeometryProcess::GeometryProcess;

private:
    void draw(VRNode& node) override;
};

}  // namespace pelorin
