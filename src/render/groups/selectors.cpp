/*
 * Passes a render on to the children of LOD and Switch nodes. An LOD leaves all levels but the
 * first untouched, while a Switch still walks the choices it does not show.
 */
#include "render/groups/selectors.h"

#include "platform/runtime/scoped.h"
#include "render/bounds.h"

namespace pelorin {
namespace {

void walkAllBut(const VRNodes& choices, size_t chosen) {
    // The old pass returns when this function ends, so the chosen child is then rendered in the
    // caller's pass.
    const ScopedValue walking(renderPass, PASS_WALK);
    for (size_t i = 0; i < choices.size(); ++i) {
        if (i != chosen) choices[i].render();
    }
}

}  // namespace

template <>
void LODProcess::render(VRNode& node) {
    if (renderPass == PASS_STOP) return;
    const VRNodes& levels = *fieldOf<VRMFNode>(node, "level").nodes;
    if (!levels.empty()) levels[0].render();
}

template <>
void SwitchProcess::render(VRNode& node) {
    if (renderPass == PASS_STOP) return;
    const VRNodes& choices = *fieldOf<VRMFNode>(node, "choice").nodes;
    if (choices.empty()) return;
    if (renderPass == PASS_DRAW && currentWorldState->accumulateBox) markBoxRestlessIfDriven(node);

    // A negative whichChoice becomes a huge number here, so -1 falls back to choice 0 as well.
    const auto wanted = static_cast<size_t>(fieldOf<VRSFInt32>(node, "whichChoice").value);
    const size_t chosen = wanted < choices.size() ? wanted : 0;
    walkAllBut(choices, chosen);
    choices[chosen].render();
}

}  // namespace pelorin
