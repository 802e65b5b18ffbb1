// The four solids. Their back faces are always culled.
#pragma once

#include "render/geometry/geometry_process.h"

namespace pelorin {

// Needs only the size field, and sends the same corners for each face in turn.
class BoxProcess final : public GeometryProcess {
public:
    using GeometryProcess::GeometryProcess;

private:
    void draw(VRNode& node) override;
};

// Side and bottom are drawn separately, each only while its own field is true.
class ConeProcess final : public GeometryProcess {
public:
    using GeometryProcess::GeometryProcess;

private:
    void draw(VRNode& node) override;
};

// Like the cone, but with a top that can be left out too.
class CylinderProcess final : public GeometryProcess {
public:
    using GeometryProcess::GeometryProcess;

private:
    void draw(VRNode& node) override;
};

// Has no parts to leave out.
class SphereProcess final : public GeometryProcess {
public:
    using GeometryProcess::GeometryProcess;

private:
    void draw(VRNode& node) override;
};

}  // namespace pelorin
