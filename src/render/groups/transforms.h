// The groups that move their children. They do so in every pass, so they also place Viewpoints, lights and sensors.
#pragma once

#include "render/groups/group.h"

namespace pelorin {

struct TransformRenderData final : GroupRenderData {
    void bind(VRNode& node) override;

    bool isIdentity() const { return !translation && !center && !rotation && !scaleOrientation && !scale; }
    void apply() const;

    // Each is null where the node gives none.
    const VRSFVec3f* translation = nullptr;
    const VRSFVec3f* center = nullptr;
    const VRSFRotation* rotation = nullptr;
    const VRSFRotation* scaleOrientation = nullptr;
    const VRSFVec3f* scale = nullptr;
};

class TransformProcess final : public ProcessWith<TransformRenderData, GroupProcess> {
public:
    using ProcessWith<TransformRenderData, GroupProcess>::ProcessWith;

    void render(VRNode& node) override;

private:
    void applyTransform(VRNode& node) const override { dataOf(node).apply(); }
};

// Turns its children towards the eye: about its axis, or freely when that is zero.
class BillboardProcess final : public GroupProcess {
public:
    using GroupProcess::GroupProcess;

    void render(VRNode& node) override;

private:
    void applyTransform(VRNode& node) const override;
};

}  // namespace pelorin
