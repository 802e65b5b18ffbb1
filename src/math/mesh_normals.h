#pragma once

#include <span>
#include <vector>

#include "math/gl_vector.h"
#include "math/index_list.h"

namespace pelorin {

// Up to this crease angle, in radians, a mesh is shaded flat.
inline constexpr float FLAT_CREASE_ANGLE = 0.015f;
// A point that more faces share is smoothed over the first so many.
inline constexpr int MAX_VERTEX_FACES = 16;

// Faces over points. `faces` are the runs of `indices`; an index that names no point is safe to pass.
struct MeshView {
    std::span<const Float3> points;
    std::span<const int32_t> indices;
    std::span<const IndexRun> faces;
};

// One normal per face, from its first three corners; zero when it has fewer. `degenerate` stands in when the three span
// no plane.
std::vector<Float3> computeFaceNormals(const MeshView& mesh, bool counterClockwise, const Float3& degenerate);

// One normal per corner, in corner order: the face's own, blended with those of the faces round the point that meet it
// at less than the crease angle.
std::vector<Float3> smoothNormals(const MeshView& mesh, std::span<const Float3> faceNormals, float cosCreaseAngle);

}  // namespace pelorin
