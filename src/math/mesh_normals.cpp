#include "math/mesh_normals.h"

#include <algorithm>

namespace pelorin {
namespace {

// The faces that use one point.
struct VertexFaces {
    uint32_t count = 0;
    std::array<uint32_t, MAX_VERTEX_FACES> faces;
};

std::span<const int32_t> cornersOf(const MeshView& mesh, size_t face) {
    return mesh.indices.subspan(mesh.faces[face].first, mesh.faces[face].count);
}

bool namesPoint(const MeshView& mesh, int32_t index) {
    return static_cast<size_t>(index) < mesh.points.size();
}

std::vector<VertexFaces> collectVertexFaces(const MeshView& mesh) {
    std::vector<VertexFaces> table;
    for (uint32_t face = 0; face < mesh.faces.size(); ++face) {
        for (const int32_t index : cornersOf(mesh, face)) {
            if (!namesPoint(mesh, index)) continue;
            if (static_cast<size_t>(index) >= table.size()) table.resize(index + 1);
            VertexFaces& slot = table[index];
            if (slot.count < MAX_VERTEX_FACES) slot.faces[slot.count++] = face;
        }
    }
    return table;
}

// Gives each point that is used a number below the count of indices. Indices that name no point stay as they are.
std::vector<int32_t> renumberUsedPoints(const MeshView& mesh) {
    std::vector<int32_t> sorted(mesh.indices.begin(), mesh.indices.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<int32_t> renumbered(mesh.indices.begin(), mesh.indices.end());
    for (int32_t& index : renumbered) {
        if (!namesPoint(mesh, index)) continue;
        index = static_cast<int32_t>(std::lower_bound(sorted.begin(), sorted.end(), index) - sorted.begin());
    }
    return renumbered;
}

Float3 blendAround(const VertexFaces& around, uint32_t face, std::span<const Float3> faceNormals, float cosCrease) {
    const GLVector own = faceNormals[face];
    GLVector sum = own;
    for (const uint32_t other : std::span(around.faces).first(around.count)) {
        if (other != face && own.dot(faceNormals[other]) > cosCrease) sum += faceNormals[other];
    }
    return unitOrZero(sum).xyz();
}

}  // namespace

std::vector<Float3> computeFaceNormals(const MeshView& mesh, bool counterClockwise, const Float3& degenerate) {
    std::vector<Float3> normals(mesh.faces.size());
    for (size_t face = 0; face < normals.size(); ++face) {
        const auto corners = cornersOf(mesh, face);
        if (corners.size() < 3) continue;
        if (!std::all_of(&corners[0], &corners[0] + 3, [&](int32_t i) { return namesPoint(mesh, i); })) continue;

        const GLVector a = mesh.points[corners[0]], b = mesh.points[corners[1]], c = mesh.points[corners[2]];
        const GLVector normal = counterClockwise ? triangleNormal(a, b, c) : triangleNormal(c, b, a);
        normals[face] = normal.lengthSquared() < 0.5f ? degenerate : normal.xyz();
    }
    return normals;
}

std::vector<Float3> smoothNormals(const MeshView& mesh, std::span<const Float3> faceNormals, float cosCreaseAngle) {
    // Thousands of small meshes may share one long list of points; none of them should pay for all of it. The
    // renumbered mesh has no more points than indices, so this recurses once at most.
    if (mesh.points.size() > mesh.indices.size()) {
        const auto asManyPoints = mesh.points.first(mesh.indices.size());  // only their number matters here
        return smoothNormals({asManyPoints, renumberUsedPoints(mesh), mesh.faces}, faceNormals, cosCreaseAngle);
    }
    const std::vector<VertexFaces> table = collectVertexFaces(mesh);
    std::vector<Float3> normals;
    normals.reserve(mesh.indices.size() - std::min(mesh.indices.size(), mesh.faces.size()) + 1);
    for (uint32_t face = 0; face < mesh.faces.size(); ++face) {
        for (const int32_t index : cornersOf(mesh, face)) {
            normals.push_back(namesPoint(mesh, index) ? blendAround(table[index], face, faceNormals, cosCreaseAngle)
                                                      : faceNormals[face]);
        }
    }
    return normals;
}

}  // namespace pelorin
