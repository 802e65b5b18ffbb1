/*
 * Draws indexed faces in immediate mode. Binding keeps pointers to the node's fields; each draw
 * then checks the index, normals, colours and texture coordinates in turn, and leaves in the
 * members what the sending functions read. Where no index is in use, missing or short normals and
 * texture coordinates are worked out and kept in the state for that set of fields, stamped with
 * the revisions of points and coordIndex. Convex faces go out as polygons, others as triangles
 * that are kept under the same kind of stamp.
 */
#include "render/geometry/face_set.h"

#include "math/gl_state.h"
#include "math/polygon_batch.h"
#include "render/geometry/tessellator.h"

namespace pelorin {
namespace {

constexpr float SHORTEST_NORMAL_LINE = 0.0001f;

// s runs from 0 to 1 along the longest side of the box round the faces, and t at the same scale along the next longest.
std::vector<Float2> projectOntoLongestSides(const MeshView& mesh, size_t pointCount) {
    constexpr float SMALLEST_EXTENT = 1e-6f;
    BoundingBox box;
    for (const int32_t index : mesh.indices) {
        if (index >= 0) box.extend(mesh.points[index]);
    }
    const Float3 origin = box.min.xyz();
    Float3 extents = box.size().xyz();
    // Keeps the divisions below finite when all the points in use coincide.
    for (float& extent : extents) extent = std::max(SMALLEST_EXTENT, extent);

    std::array<size_t, 3> axes{0, 1, 2};
    // Stable, so that sides of equal length keep the order x, y, z and a cube is mapped by x and
    // y.
    std::stable_sort(axes.begin(), axes.end(), [&](size_t a, size_t b) { return extents[a] > extents[b]; });
    const size_t s = axes[0], t = axes[1];

    std::vector<Float2> texCoords;
    texCoords.reserve(pointCount);
    for (const Float3& point : mesh.points.first(pointCount)) {
        // Both are divided by the longest side, which keeps the texture's proportions: with sides
        // of 4, 2 and 1, t ends at 0.5. A point that no face uses may fall outside this range.
        texCoords.push_back({(point[s] - origin[s]) / extents[s], (point[t] - origin[t]) / extents[s]});
    }
    return texCoords;
}

}  // namespace

void IndexedFaceSetRenderData::bind(VRNode& node) {
    // The four lookups must stay between the two readings of this counter, for its growth is the
    // sign that one of them met an unknown USE.
    const uint64_t unresolvedBefore = currentWorldState->unresolvedUses;
    colors_ = findColors(node);
    lists_.points = findPoints(node);
    normals_ = findNormals(node);
    lists_.texCoords = findTexCoords(node);
    isFullyBound_ = currentWorldState->unresolvedUses == unresolvedBefore;

    bindField(ccw_, node, "ccw");
    bindField(colorIndex_, node, "colorIndex");
    colorPerVertex_ = findField<VRSFBool>(node, "colorPerVertex");
    bindField(convex_, node, "convex");
    bindField(lists_.coordIndex, node, "coordIndex");
    bindField(creaseAngle_, node, "creaseAngle");
    bindField(normalIndex_, node, "normalIndex");
    bindField(normalPerVertex_, node, "normalPerVertex");
    bindField(solid_, node, "solid");
    bindField(lists_.texCoordIndex, node, "texCoordIndex");
}

void IndexedFaceSetRenderData::substitute(const FaceSetLists& lists) {
    lists_ = lists;
    convex_ = nullptr;
}

void IndexedFaceSetRenderData::draw() {
    if (!checkCoordIndex() || !currentWorldState->active) return;
    checkNormals();
    checkColors();
    checkTexCoords();
    drawFaces();
    if (currentWorldState->normalLength > SHORTEST_NORMAL_LINE) drawNormals();
}

bool IndexedFaceSetRenderData::checkCoordIndex() {
    const auto& [points, coordIndex, texCoords, texCoordIndex] = lists_;
    if (valuesOf(points).empty() || coordIndex->values().empty()) return false;
    state_ = &variants_.find({points, coordIndex, texCoords, texCoordIndex, colors_, colorIndex_, colorPerVertex_,
                              normals_, normalIndex_, normalPerVertex_, creaseAngle_, ccw_},
                             coordIndex->values().size() + points->values().size());
    // An index found bad below is covered by an empty overlay, so that later draws turn it away
    // without another scan until the list is written.
    if (state_->coordIndex.covers(coordIndex)) return false;

    const IndexScan& scan = state_->scan.of(*coordIndex);
    // One index too high drops the whole set: with 8 points the highest allowed is 7. The later
    // steps rely on this and look points up without a check of their own.
    if (scan.maxIndex >= points->count()) {
        state_->coordIndex.replace(coordIndex, {});
        return false;
    }
    runs_ = {coordIndex->values(), &scan};
    mesh_ = {points->values(), coordIndex->values(), scan.runs};
    return true;
}

void IndexedFaceSetRenderData::checkNormals() {
    const NormalOverlay& normals = state_->normals;
    const bool perVertex = normals.isPerVertex(*normalPerVertex_);
    const bool exist = normals_ || normals.covers(normals_);
    const auto index = runs_.checkIndex(*normalIndex_, state_->normalIndex, exist, perVertex);

    // Without an index, normals per vertex go by corner, not by point.
    const size_t needed = perVertex ? runs_.scan->cornerCount : mesh_.faces.size();
    // Only generated normals go out of date with the form. A list from the node stays in use after
    // the points move, as long as it is long enough.
    const bool outdated = normals.covers(normals_) && state_->normalsMadeAt != form();
    // Six faces of four corners need 24 normals per vertex, but 6 per face.
    if (index.empty() && (outdated || normals.over(normals_).size() < needed)) generateNormals();
    // Both are asked for again, since generateNormals may just have changed the values and the way
    // they are bound.
    boundNormals_ = {normals.over(normals_), normals.isPerVertex(*normalPerVertex_), index};
}

void IndexedFaceSetRenderData::generateNormals() {
    std::vector<Float3> normals = computeFaceNormals(mesh_, ccw_->value, UP_NORMAL);
    // Flat shading keeps one normal per face, and smoothing gives one per corner. The overlay has
    // to record which came out, as the node's own normalPerVertex may say the other.
    const bool smooth = creaseAngle_->value > FLAT_CREASE_ANGLE;
    if (smooth) normals = smoothNormals(mesh_, normals, std::cos(creaseAngle_->value));
    state_->normals.replace(normals_, std::move(normals));
    state_->normals.setPerVertex(*normalPerVertex_, smooth);
    state_->normalsMadeAt = form();
}

void IndexedFaceSetRenderData::checkColors() {
    boundColors_ = runs_.bindColors(colors_, colorPerVertex_, *colorIndex_, state_->colorIndex);
}

void IndexedFaceSetRenderData::checkTexCoords() {
    // Cleared first, so that a draw without textures doesn't send what an earlier draw left here.
    boundTexCoords_ = {};
    if (!currentWorldState->textures) return;
    const Overlay<VRMFVec2f>& texCoords = state_->texCoords;
    const bool exist = lists_.texCoords || texCoords.covers(lists_.texCoords);
    const auto index = runs_.checkIndex(*lists_.texCoordIndex, state_->texCoordIndex, exist, true);

    const bool outdated = texCoords.covers(lists_.texCoords) && state_->texCoordsMadeAt != form();
    // Texture coordinates without an index go by point, so the highest index decides how many are
    // needed: 7 asks for 8 of them.
    if (index.empty() && (outdated || std::ssize(texCoords.over(lists_.texCoords)) <= runs_.scan->maxIndex)) {
        generateTexCoords();
    }
    boundTexCoords_ = runs_.bindByPoint(texCoords.over(lists_.texCoords), true, index);
}

void IndexedFaceSetRenderData::generateTexCoords() {
    state_->texCoords.replace(lists_.texCoords, projectOntoLongestSides(mesh_, runs_.scan->maxIndex + 1));
    state_->texCoordsMadeAt = form();
}

template <class Visit>
void IndexedFaceSetRenderData::forEachDrawnFace(Visit visit) const {
    size_t cornerNumber = 0;
    for (size_t face = 0; face < mesh_.faces.size(); ++face) {
        const IndexRun run = mesh_.faces[face];
        // Ends the walk at the first face that starts fewer than three entries before the end of
        // the list. Of 10 entries, a face starting at 7 is still visited and one starting at 8 is
        // not.
        if (run.first + size_t{3} > mesh_.indices.size()) return;
        // A corner carries two numbers, its position in coordIndex and its count among corners
        // alone. In 0 1 2 -1 3 4 5 -1 the second face starts at position 4 but at corner 3.
        visit(face, Corner{run.first, cornerNumber}, run.count);
        cornerNumber += run.count;
    }
}

template <class Visit>
void IndexedFaceSetRenderData::forEachDrawnCorner(Visit visit) const {
    forEachDrawnFace([&](size_t face, const Corner& first, size_t count) {
        for (size_t place = 0; place < count; ++place) visit(face, first + place);
    });
}

inline void IndexedFaceSetRenderData::sendFace(size_t face) const {
    sendNormal(boundNormals_.ofFace(face));
    sendColor(boundColors_.ofFace(face));
}

inline void IndexedFaceSetRenderData::sendCorner(const Corner& corner) const {
    sendNormal(boundNormals_.ofCorner(corner));
    sendColor(boundColors_.ofCorner(corner));
    sendTexCoord(boundTexCoords_.ofCorner(corner));
    // Must come last, because OpenGL gives a vertex the normal, colour and texture coordinates
    // that are current at this call.
    glVertex3fv(pointAt(corner.position).data());
}

void IndexedFaceSetRenderData::drawFaces() {
    const ColorMaterial colorMaterial{static_cast<bool>(boundColors_)};
    setFacing(ccw_->value, solid_->value);
    // OpenGL promises a correct fill only for convex polygons, so others are cut into triangles
    // first.
    !convex_ || convex_->value ? drawConvexFaces() : drawTessellatedFaces();
    if (!currentWorldState->accumulateBox) return;
    // A pass of its own, so that a corner shared by several triangles of a tessellated face is
    // given once for that face.
    forEachDrawnCorner([this](size_t /*face*/, const Corner& corner) { accumulatePoint(pointAt(corner.position)); });
}

void IndexedFaceSetRenderData::drawConvexFaces() const {
    PolygonBatch batch;
    forEachDrawnFace([&](size_t face, const Corner& first, size_t count) {
        batch.beginPolygon(count);
        sendFace(face);
        for (size_t place = 0; place < count; ++place) sendCorner(first + place);
    });
}

void IndexedFaceSetRenderData::drawTessellatedFaces() {
    const Tessellation& tessellation = state_->tessellation;
    if (tessellation.madeAt != form()) tessellate();

    const Primitive triangles(GL_TRIANGLES);
    size_t next = 0;
    forEachDrawnFace([&](size_t face, const Corner& first, size_t /*count*/) {
        sendFace(face);
        // `next` runs on from face to face, as the places of all faces lie in one list. Two quads
        // of two triangles each have ends 6 and 12, so the second sends entries 6 to 11.
        for (; next < tessellation.faceEnds[face]; ++next) sendCorner(first + tessellation.places[next]);
    });
}

void IndexedFaceSetRenderData::tessellate() {
    Tessellation& result = state_->tessellation;
    result = {form(), {}, {}};

    Tessellator tessellator;
    std::vector<Float3> outline;
    // A point that occurs twice in a face has the values of its last corner in both places.
    std::vector<uint32_t> lastPlace(runs_.scan->maxIndex + 1);
    for (const IndexRun& face : mesh_.faces) {
        const auto corners = mesh_.indices.subspan(face.first, face.count);
        outline.clear();
        for (uint32_t place = 0; const int32_t index : corners) {
            outline.push_back(mesh_.points[index]);
            // In a face 5 6 5 7 the entry for point 5 ends as 2, and place 0 is then stored as 2.
            // Nothing need be cleared between faces, as the entries read below were written for
            // the same face.
            lastPlace[index] = place++;
        }
        for (const uint32_t place : tessellator.triangulate(outline))
            result.places.push_back(lastPlace[corners[place]]);
        // Added even for a face that yields no triangles, so that the ends stay in step with the
        // face numbers.
        result.faceEnds.push_back(result.places.size());
    }
}

void IndexedFaceSetRenderData::drawNormals() const {
    glDisable(GL_LIGHTING);
    glBegin(GL_LINES);
    forEachDrawnCorner([this](size_t face, const Corner& corner) {
        const float* normal = boundNormals_.ofFace(face);
        // Normals bound per face are tried first, then those per corner; a corner with neither
        // gets no line.
        if (!normal) normal = boundNormals_.ofCorner(corner);
        if (!normal) return;
        const GLVector foot = pointAt(corner.position);
        const GLVector tip = foot + GLVector(normal) * currentWorldState->normalLength;
        glVertex3fv(foot.data());
        glVertex3fv(tip.data());
    });
    glEnd();
    glEnable(GL_LIGHTING);
}

void IndexedFaceSetProcess::draw(VRNode& node) {
    IndexedFaceSetRenderData& faces = dataOf(node);
    if (!faces.isFullyBound()) faces.bind(node);
    faces.draw();
}

}  // namespace pelorin
