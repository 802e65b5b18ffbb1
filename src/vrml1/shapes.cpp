// The solids, and PointSet.
#include "math/gl_state.h"
#include "math/quadric.h"
#include "vrml1/binders.h"

namespace pelorin {
namespace {

// Roughly what GLU sends for one round solid.
constexpr size_t QUADRIC_VERTICES = 500;

// One side of the cube. Its corners run counterclockwise as seen from outside, in step with the
// default vertex order of V1State, so changing their order would swap front and back for culling
// and lighting.
struct CubeFace {
    std::array<size_t, 4> corners;  // as BoundingBox numbers them
    Float3 normal;
};

// In the order in which materials are bound.
constexpr CubeFace CUBE_FACES[] = {
    {{5, 6, 7, 4}, {0, 0, 1}},   // front
    {{2, 1, 0, 3}, {0, 0, -1}},  // back
    {{0, 4, 7, 3}, {-1, 0, 0}},  // left
    {{2, 6, 5, 1}, {1, 0, 0}},   // right
    {{3, 7, 6, 2}, {0, 1, 0}},   // top
    {{1, 5, 4, 0}, {0, -1, 0}},  // bottom
};

// Charges the budget a flat QUADRIC_VERTICES for each solid, before anything is drawn and
// whichever of its parts are shown.
Quadric beginRoundSolid(V1State& state) {
    state.countVertices(QUADRIC_VERTICES);
    return {static_cast<GLenum>(state.v1Filled ? GLU_FILL : GLU_LINE), false};
}

// Reports one corner of a box round the origin, and the corner opposite.
void reportDiagonal(V1View& view, const GLVector& corner) {
    // Outside the measuring pass nothing reads the bounds, so the model-view matrix isn't fetched
    // either.
    if (!view.v1BoundsPass) return;
    const GLMatrix modelView = currentModelView();
    view.addV1BoundsPoint(modelView, corner.x, corner.y, corner.z);
    view.addV1BoundsPoint(modelView, -corner.x, -corner.y, -corner.z);
}

void reportUprightSolid(V1View& view, float radius, float height) {
    // The box takes full extents, so the radius is doubled: radius 1.5 and height 4 give a box of
    // 3 by 4 by 3 about the origin.
    if (view.v1BoundsPass) view.addV1BoundsBox(BoundingBox::around({}, {2 * radius, height, 2 * radius}));
}

void reportPoints(V1View& view, std::span<const Float3> points) {
    if (!view.v1BoundsPass) return;
    // The points are gathered into one box in their own coordinates, so that eight corners are
    // transformed instead of every point.
    BoundingBox box;
    for (const Float3& point : points) box.extend(point);
    view.addV1BoundsBox(box);
}

// Each point is a part, a face and a vertex of its own.
template <class Binder>
void bindPoint(Binder& binder, size_t index) {
    binder.perPart(index);
    binder.perFace(index);
    binder.perVertex(index, index);
}

// From the point numbered `first` on.
void drawPoints(V1State& state, std::span<const Float3> points, size_t first) {
    V1MaterialBinder materials(state, V1Binding::OVERALL);
    V1NormalBinder normals(state, V1Binding::PER_VERTEX);
    const Primitive dots(GL_POINTS);
    // The index counts from the start of the whole list, not from `first`: when `first` is 2, the
    // first point drawn asks the binders for number 2.
    for (size_t index = first; index < points.size(); ++index) {
        bindPoint(materials, index);
        bindPoint(normals, index);
        glVertex3fv(points[index].data());
    }
}

}  // namespace

void V1Sphere::traverse(V1State& state) {
    beginRoundSolid(state).drawSphere(radius.value);
    // Radius 2 reports (2, 2, -2) and (-2, -2, 2).
    reportDiagonal(state.view, GLVector(1, 1, -1) * radius.value);
}

void V1Cylinder::traverse(V1State& state) {
    // A part's material number is fixed and doesn't depend on the drawing order or on which parts
    // are present. The bottom is drawn before the top, yet is number 2 even when there is no top.
    enum { SIDES_MATERIAL, TOP_MATERIAL, BOTTOM_MATERIAL };
    V1MaterialBinder materials(state, V1Binding::OVERALL);
    const Quadric quadric = beginRoundSolid(state);
    if (parts.has(SIDES)) {
        materials.perPart(SIDES_MATERIAL);
        quadric.drawSide(radius.value, radius.value, height.value);
    }
    if (parts.has(BOTTOM)) {
        materials.perPart(BOTTOM_MATERIAL);
        quadric.drawBottom(radius.value, height.value);
    }
    if (parts.has(TOP)) {
        materials.perPart(TOP_MATERIAL);
        quadric.drawTop(radius.value, height.value);
    }
    // The full extent is reported even when some parts are left out.
    reportUprightSolid(state.view, radius.value, height.value);
}

void V1Cone::traverse(V1State& state) {
    enum { SIDES_MATERIAL, BOTTOM_MATERIAL };
    V1MaterialBinder materials(state, V1Binding::OVERALL);
    const Quadric quadric = beginRoundSolid(state);
    if (parts.has(SIDES)) {
        materials.perPart(SIDES_MATERIAL);
        // A top radius of 0 draws the side of a cylinder as a cone.
        quadric.drawSide(bottomRadius.value, 0, height.value);
    }
    if (parts.has(BOTTOM)) {
        materials.perPart(BOTTOM_MATERIAL);
        quadric.drawBottom(bottomRadius.value, height.value);
    }
    reportUprightSolid(state.view, bottomRadius.value, height.value);
}

void V1Cube::traverse(V1State& state) {
    const auto box = BoundingBox::around({}, {width.value, height.value, depth.value});
    // The box is centred on the origin, so negating its largest corner gives the smallest. This
    // comes before the quads begin, as OpenGL allows no matrix queries between glBegin and glEnd.
    reportDiagonal(state.view, box.max);

    const auto corners = box.corners();
    V1MaterialBinder materials(state, V1Binding::OVERALL);
    const Primitive quads(GL_QUADS);
    // One number serves as part and as face, from 0 for the front to 5 for the bottom, so it goes
    // up once per side. A whole cube counts 24 vertices.
    for (size_t number = 0; const CubeFace& face : CUBE_FACES) {
        materials.perPart(number);
        materials.perFace(number++);
        glNormal3fv(face.normal.data());
        for (const size_t corner : face.corners) glVertex3fv(corners[corner].data());
        state.countVertices(face.corners.size());
    }
}

void V1PointSet::traverse(V1State& state) {
    const V1Coordinate3* coordinates = state.top<V1Coordinate3>();
    if (!coordinates) return;
    const std::span<const Float3> points = coordinates->point.values;
    // Negative values become 0 before the conversion to an unsigned type, where they would turn
    // huge. With 10 points, -3 starts at 0, and 12 becomes 10, which draws nothing.
    const size_t first = std::min<size_t>(std::max(startIndex.value, 0), points.size());
    state.countVertices(points.size() - first);
    // With no points left the box stays empty, and addV1BoundsBox ignores it.
    reportPoints(state.view, points.subspan(first));
    drawPoints(state, points, first);
}

}  // namespace pelorin
