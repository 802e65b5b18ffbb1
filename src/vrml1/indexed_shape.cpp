// IndexedFaceSet and IndexedLineSet.
#include <cmath>

#include "math/gl_state.h"
#include "math/mesh_normals.h"
#include "math/polygon_batch.h"
#include "vrml1/binders.h"
#include "vrml1/registries.h"

namespace pelorin {
namespace {

V1NormalCacheEntry& cacheEntryOf(const V1IndexedShape& shape, V1Registries& registries) {
    if (V1NormalCacheEntry* known = registries.findV1NormalCacheEntry(shape)) return *known;
    V1NormalCacheEntry entry;
    entry.scan = scanIndices(shape.coordIndex.values, EmptyRuns::KEEP);
    for (const IndexRun& run : entry.scan.runs) entry.segmentCount += std::max(run.count, 1u) - 1;
    return registries.addV1NormalCacheEntry(shape, std::move(entry));
}

// The coordinates and hints under which a set is first drawn decide its normals for good.
void computeNormalsOnce(V1NormalCacheEntry& entry, const MeshView& mesh, const V1State& state) {
    if (!entry.faceNormals.empty() || !entry.vertexNormals.empty()) return;
    std::vector<Float3> faceNormals = computeFaceNormals(mesh, state.v1CounterClockwise, {0, 0, 0});
    if (state.v1CreaseAngle > FLAT_CREASE_ANGLE) {
        entry.vertexNormals = smoothNormals(mesh, faceNormals, std::cos(state.v1CreaseAngle));
    } else {
        entry.faceNormals = std::move(faceNormals);
    }
}

// One drawing of one set. An index that names no point is passed over, but keeps its place in the counts.
class IndexedDrawing {
public:
    IndexedDrawing(V1State& state, const V1IndexedShape& shape, std::span<const Float3> points, GLenum mode)
        : materials_(state, V1Binding::OVERALL, shape.materialIndex.values),
          normals_(state, V1Binding::PER_VERTEX_INDEXED, shape.normalIndex.values) {
        V1NormalCacheEntry& entry = cacheEntryOf(shape, state.registries);
        mesh_ = {points, shape.coordIndex.values, entry.scan.runs};
        hasAllPoints_ = entry.scan.maxIndex < std::ssize(points);

        const size_t faceCount = mesh_.faces.size();
        const size_t partCount = mode == GL_POLYGON ? faceCount : entry.segmentCount;
        hasGivenNormals_ = normals_.hasValuesFor(faceCount, partCount, entry.scan.cornerCount);
        if (hasGivenNormals_) return;
        computeNormalsOnce(entry, mesh_, state);
        faceNormals_ = entry.faceNormals;
        vertexNormals_ = entry.vertexNormals;
    }

    void drawFaces() {
        PolygonBatch batch;
        for (size_t face = 0; face < mesh_.faces.size(); ++face) {
            const IndexRun run = mesh_.faces[face];
            batch.beginPolygon(hasAllPoints_ ? run.count : drawableCorners(run));
            beginFace(face);
            beginPart(face);
            for (size_t corner = 0; corner < run.count; ++corner) sendVertex(vertex_++, run.first + corner);
        }
    }

    // Each segment is a part, and is drawn on its own, so that a part's material holds from one end to the other: the
    // corner that two segments share is sent with each. A corner that names no point is passed over, and the segment
    // that ends after it starts at the corner before it.
    void drawLines() {
        const Primitive lines(GL_LINES);
        size_t segment = 0;
        for (size_t line = 0; line < mesh_.faces.size(); ++line) {
            const IndexRun run = mesh_.faces[line];
            beginFace(line);
            for (size_t start = 0, end = 1; end < run.count; ++end) {
                const size_t part = segment++;
                if (!namesPoint(mesh_.indices[run.first + end])) continue;
                if (namesPoint(mesh_.indices[run.first + start])) {
                    beginPart(part);
                    sendVertex(vertex_ + start, run.first + start);
                    sendVertex(vertex_ + end, run.first + end);
                }
                start = end;
            }
            vertex_ += run.count;
        }
    }

    BoundingBox bounds() const {
        BoundingBox box;
        for (const int32_t index : mesh_.indices) {
            if (namesPoint(index)) box.extend(mesh_.points[index]);
        }
        return box;
    }

private:
    bool namesPoint(int32_t index) const { return static_cast<size_t>(index) < mesh_.points.size(); }

    size_t drawableCorners(IndexRun run) const {
        const auto corners = mesh_.indices.subspan(run.first, run.count);
        return std::count_if(corners.begin(), corners.end(), [this](int32_t index) { return namesPoint(index); });
    }

    void beginFace(size_t face) {
        materials_.perFace(face);
        if (hasGivenNormals_) normals_.perFace(face);
        if (!faceNormals_.empty()) glNormal3fv(faceNormals_[face].data());
    }

    void beginPart(size_t part) {
        materials_.perPart(part);
        if (hasGivenNormals_) normals_.perPart(part);
    }

    // The vertex counts the corners of all faces or lines before it.
    void sendVertex(size_t vertex, size_t position) {
        materials_.perVertex(vertex, position);
        if (hasGivenNormals_) normals_.perVertex(vertex, position);
        if (!vertexNormals_.empty()) glNormal3fv(vertexNormals_[vertex].data());
        if (const int32_t index = mesh_.indices[position]; namesPoint(index)) glVertex3fv(mesh_.points[index].data());
    }

    V1MaterialBinder materials_;
    V1NormalBinder normals_;
    MeshView mesh_;
    std::span<const Float3> faceNormals_, vertexNormals_;
    bool hasAllPoints_ = false;
    bool hasGivenNormals_ = false;
    size_t vertex_ = 0;
};

// The mode is GL_POLYGON or GL_LINES.
void drawV1IndexedShape(V1State& state, const V1IndexedShape& shape, GLenum mode) {
    const V1Coordinate3* coordinates = state.top<V1Coordinate3>();
    if (!coordinates || !state.view.v1Active) return;
    state.countVertices(shape.coordIndex.getNum());

    IndexedDrawing drawing(state, shape, coordinates->point.values, mode);
    mode == GL_POLYGON ? drawing.drawFaces() : drawing.drawLines();
    if (state.view.v1BoundsPass) state.view.addV1BoundsBox(drawing.bounds());
}

}  // namespace

void V1IndexedFaceSet::traverse(V1State& state) {
    drawV1IndexedShape(state, *this, GL_POLYGON);
}

void V1IndexedLineSet::traverse(V1State& state) {
    drawV1IndexedShape(state, *this, GL_LINES);
}

}  // namespace pelorin
