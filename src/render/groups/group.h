#pragma once

#include "math/bounding_box.h"
#include "render/opengl_process.h"

namespace pelorin {

struct GroupRenderData : RenderData {
    void bind(VRNode& node) override;

    const VRSFVec3f* bboxCenter = nullptr;
    const VRSFVec3f* bboxSize = nullptr;  // null where the node gives none
    const VRMFNode* children = nullptr;

    // What the last measuring found. The box is in the group's own coordinates.
    BoundingBox box;
    bool boxValid = false;    // there is something in it
    bool restless = false;    // and that may move
    uint64_t measuredAt = 0;  // the viewer's contentRevision
};

// Carries every pass down to the children. In the drawing pass it measures their box once, and from then on skips them
// while that box is out of view.
class GroupProcess : public ProcessWith<GroupRenderData> {
public:
    using ProcessWith::ProcessWith;

    void render(VRNode& node) override;

protected:
    // Multiplies the group's own transformation onto the model-view matrix.
    virtual void applyTransform(VRNode& /*node*/) const {}

    void renderChildren(VRNode& node, GroupRenderData& data) const;

private:
    void drawChildren(VRNode& node, GroupRenderData& data) const;
    void reportBox(VRNode& node, const BoundingBox& box, bool visible) const;
};

// No link is followed and no collision is detected.
using AnchorProcess = GroupProcess;
using CollisionProcess = GroupProcess;

}  // namespace pelorin
