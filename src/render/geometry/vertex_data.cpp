/*
 * Looks up the data lists of a geometry node and settles whether their values go by face or by
 * vertex. A CachedScan supplies the runs that IndexedRuns measures the other indices against,
 * before a draw reads values through BoundValues. The rest sets the GL state for facing and
 * colours.
 */
#include "render/geometry/vertex_data.h"

#include "math/gl_state.h"

namespace pelorin {
namespace {

template <class List>
const List* findData(VRNode& geometry, std::string_view fieldName, std::string_view type, std::string_view listName) {
    const auto* field = findField<VRSFNode>(geometry, fieldName);
    if (!field || !field->node || field->node->typeName() != type) return nullptr;
    return findField<List>(*field->node, listName);
}

}  // namespace

const VRMFVec3f* findPoints(VRNode& geometry) {
    return findData<VRMFVec3f>(geometry, "coord", "Coordinate", "point");
}

const VRMFColor* findColors(VRNode& geometry) {
    return findData<VRMFColor>(geometry, "color", "Color", "color");
}

const VRMFVec3f* findNormals(VRNode& geometry) {
    return findData<VRMFVec3f>(geometry, "normal", "Normal", "vector");
}

const VRMFVec2f* findTexCoords(VRNode& geometry) {
    return findData<VRMFVec2f>(geometry, "texCoord", "TextureCoordinate", "point");
}

const IndexScan& CachedScan::of(const VRMFInt32& coordIndex) {
    // An empty scannedAt_ differs from every revision, so the first call always scans.
    if (scannedAt_ != coordIndex.revision()) scan_ = scanIndices(coordIndex.values(), EmptyRuns::SKIP);
    scannedAt_ = coordIndex.revision();
    return scan_;
}

// BoundValues reads the index without a range check, so its length is settled here. For coordIndex
// 0 1 2 -1 2 3 0 -1, an index per vertex needs 8 entries, end marks included, and one per face
// needs 2. After an empty result, bindByPoint goes on as if no index were given.
std::span<const int32_t> IndexedRuns::checkIndex(const VRMFInt32& index, Overlay<VRMFInt32>& repair, bool hasValues,
                                                 bool perVertex) const {
    const auto entries = repair.over(&index);
    if (entries.empty() || (hasValues && entries.size() >= (perVertex ? coordIndex.size() : scan->runs.size()))) {
        return entries;
    }
    repair.replace(&index, {});
    return {};
}

BoundValues<Float3> IndexedRuns::bindColors(const VRMFColor* colors, const VRSFBool* colorPerVertex,
                                            const VRMFInt32& colorIndex, Overlay<VRMFInt32>& repair) const {
    if (!colors || !colorPerVertex) return {};
    const bool perVertex = colorPerVertex->value;
    return bindByPoint(colors->values(), perVertex, checkIndex(colorIndex, repair, true, perVertex));
}

void setFacing(bool ccw, bool solid) {
    glFrontFace(ccw ? GL_CCW : GL_CW);
    if (solid) glCullFace(GL_BACK);
    setEnabled(GL_CULL_FACE, solid);
}

ColorMaterial::ColorMaterial(bool hasColors) : hasColors_(hasColors) {
    // Chosen before the enabling, because from then on the current colour is copied into the
    // material; by default that would overwrite the ambient colour too.
    if (hasColors) glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    setEnabled(GL_COLOR_MATERIAL, hasColors);
}

ColorMaterial::~ColorMaterial() {
    if (!hasColors_) return;
    // Set while tracking is still on, so the diffuse material turns white as well.
    glColor3f(1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
}

}  // namespace pelorin
