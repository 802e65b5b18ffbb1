#include "render/groups/group.h"

#include "math/gl_state.h"
#include "platform/runtime/scoped.h"
#include "render/bounds.h"
#include "render/viewer_state.h"

namespace pelorin {
namespace {

// Draws the children, whether in view or not, and notes their box. A given box is measured too: that is how the group
// learns whether anything in it moves.
void measure(GroupRenderData& data) {
    WorldState& state = *currentWorldState;
    // Taken first: a group of a PROTO body may be entered again, for another instance, among its own children.
    const std::optional<BoundingBox> given = givenBox(*data.bboxCenter, data.bboxSize);
    const uint64_t revision = currentViewer->contentRevision;
    const uint64_t unresolvedUses = state.unresolvedUses;

    const BoundingBox empty;
    const ScopedValue accumulating(state.accumulateBox, true);
    const ScopedValue ownMin(state.boxMin, empty.min), ownMax(state.boxMax, empty.max);
    const ScopedValue ownRestless(currentViewer->boxRestless, false);
    data.children->render();

    data.box = given.value_or(accumulatedBox());
    data.boxValid = !data.box.isEmpty();
    data.restless = currentViewer->boxRestless || state.unresolvedUses != unresolvedUses;
    data.measuredAt = revision;
}

}  // namespace

void GroupRenderData::bind(VRNode& node) {
    bindField(bboxCenter, node, "bboxCenter");
    bboxSize = givenField<VRSFVec3f>(node, "bboxSize");
    bindField(children, node, "children");
}

void GroupProcess::render(VRNode& node) {
    if (renderPass != PASS_STOP) renderChildren(node, dataOf(node));
}

// Here the renders recurse, at most MAX_DRAW_DEPTH deep.
void GroupProcess::renderChildren(VRNode& node, GroupRenderData& data) const {
    renderPass == PASS_DRAW ? drawChildren(node, data) : data.children->render();
}

void GroupProcess::drawChildren(VRNode& node, GroupRenderData& data) const {
    WorldState& state = *currentWorldState;
    // The box of a group in a PROTO body holds only for the instance that measured it.
    const bool boxLasts = !data.restless && !node.enclosingProto;
    const bool boxIsWanted = state.accumulateBox || state.showBounds;

    bool visible = true;
    if (data.measuredAt != currentViewer->contentRevision || (boxIsWanted && !boxLasts)) {
        measure(data);
        if (data.restless) markBoxRestless();
    } else {
        if (boxLasts && data.boxValid) visible = isBoxVisible(data.box);
        const ScopedValue notAccumulating(state.accumulateBox, false);
        const ScopedValue pass(renderPass, visible ? PASS_DRAW : PASS_WALK);
        data.children->render();
    }
    if (data.boxValid && (boxIsWanted || state.measureScene)) reportBox(node, data.box, visible);
}

void GroupProcess::reportBox(VRNode& node, const BoundingBox& box, bool visible) const {
    const WorldState& state = *currentWorldState;
    if (state.accumulateBox) {
        const SavedModelView saved;
        glLoadIdentity();
        applyTransform(node);
        accumulateTransformedBox(currentModelView(), box);
    }
    if (state.measureScene) addToSceneBox(box);
    if (state.showBounds) {
        glColor3f(1, visible, visible);
        drawBox(box);
    }
}

}  // namespace pelorin
