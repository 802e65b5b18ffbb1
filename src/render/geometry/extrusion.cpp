/*
 * Draws an Extrusion through the face set code. Binding picks the surface kept for the node's
 * present fields and binds its faces; unless the node has a coord of its own, it sweeps the mesh
 * once and puts the swept lists in place of the node's. Drawing binds again while the face set
 * reports an unresolved USE, and otherwise relies on the surface that the last bind chose.
 */
#include "render/geometry/extrusion.h"

namespace pelorin {
namespace {

template <class List>
void fill(List& list, const std::vector<typename List::Element>& values) {
    list.setCount(static_cast<int32_t>(values.size()));
    std::copy(values.begin(), values.end(), list.editValues().begin());
}

// A file may give the face set itself, in place of the sweep.
bool hasOwnFaces(VRNode& node) {
    const auto* coord = findField<VRSFNode>(node, "coord");
    return coord && !coord->isDefault;
}

}  // namespace

void ExtrusionSurface::take(const SweptMesh& mesh) {
    fill(points, mesh.points);
    fill(coordIndex, mesh.coordIndex);
    fill(texCoords, mesh.texCoords);
    fill(texCoordIndex, mesh.texCoordIndex);
    isSwept = true;
}

void ExtrusionRenderData::bind(VRNode& node) {
    constexpr size_t VALUES_PER_POINT = 16;
    const auto* spine = findField<VRMFVec3f>(node, "spine");
    const auto* crossSection = findField<VRMFVec2f>(node, "crossSection");
    const auto* scale = findField<VRMFVec2f>(node, "scale");
    const auto* orientation = findField<VRMFRotation>(node, "orientation");
    const auto& beginCap = fieldOf<VRSFBool>(node, "beginCap");
    const auto& endCap = fieldOf<VRSFBool>(node, "endCap");
    // Only an estimate for the limit in `Variants`. It is capped because a sweep of more points
    // than this gives an empty mesh.
    const size_t pointCount = std::min(valuesOf(spine).size() * valuesOf(crossSection).size(), MAX_EXTRUSION_POINTS);

    surface_ =
        &variants_.find({spine, crossSection, scale, orientation, &beginCap, &endCap}, pointCount * VALUES_PER_POINT);
    surface_->faces.bind(node);
    if (hasOwnFaces(node)) return;
    if (!surface_->isSwept) {
        surface_->take(sweepExtrusion({valuesOf(spine), valuesOf(crossSection), valuesOf(scale), valuesOf(orientation),
                                       beginCap.value, endCap.value}));
    }
    // Needed after every bind, swept anew or not, since faces.bind has just pointed the lists back
    // at the node's fields.
    surface_->faces.substitute(
        {&surface_->points, &surface_->coordIndex, &surface_->texCoords, &surface_->texCoordIndex});
}

void ExtrusionRenderData::draw(VRNode& node) {
    if (!surface_->faces.isFullyBound()) bind(node);
    surface_->faces.draw();
}

}  // namespace pelorin
