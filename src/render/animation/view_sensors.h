// The sensors that watch the viewer. The drawing pass measures; the next frame's tick turns the result into events. A
// sensor that is not drawn keeps its last result.
#pragma once

#include "math/bounding_box.h"
#include "render/animation/event_out.h"
#include "render/opengl_process.h"

namespace pelorin {

struct RegionSensorRenderData : RenderData {
    void bind(VRNode& node) override;

    BoundingBox region() const { return BoundingBox::around(center->value, size->value); }
    void showRegion(bool triggered) const;
    void sendChangeTo(bool triggered, VRTime now) const;

    const VRSFVec3f *center = nullptr, *size = nullptr;
    const VRSFBool* enabled = nullptr;
    EventOut<VRSFBool> isActive;
    EventOut<VRSFTime> enterTime, exitTime;
};

struct VisibilitySensorRenderData final : RegionSensorRenderData {
    bool visible = false;
};

class VisibilitySensorProcess final : public ProcessWith<VisibilitySensorRenderData> {
public:
    using ProcessWith::ProcessWith;

    void render(VRNode& node) override;
    void tick(VRNode& node, VRTime now) override;
};

struct ProximitySensorRenderData final : RegionSensorRenderData {
    void bind(VRNode& node) override;

    EventOut<VRSFVec3f> position_changed;
    EventOut<VRSFRotation> orientation_changed;  // the direction from the centre to the viewer, with an angle of 0
    bool inside = false;
};

class ProximitySensorProcess final : public ProcessWith<ProximitySensorRenderData> {
public:
    using ProcessWith::ProcessWith;

    void render(VRNode& node) override;
    void tick(VRNode& node, VRTime now) override;
};

}  // namespace pelorin
