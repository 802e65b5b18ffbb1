/*
 * Cuts an outline into triangles, given as places in that outline. Up to three corners, very large
 * outlines and a missing GLU object take a plain fan; the rest go to GLU, once their facing is
 * found and their crossings are counted. Both ways end in beginPrimitive and addVertex, which turn
 * fans, strips and separate triangles into one index list. That list is a member, so each call
 * overwrites the result of the one before.
 */
#include "render/geometry/tessellator.h"

#include <algorithm>

namespace pelorin {
namespace {

struct PlanePoint {
    double s, t;
};

// The point as seen along an axis.
PlanePoint project(const Float3& point, size_t axis) {
    // The other two axes come in cyclic order, so axis 1 gives z and x. This way a positive turn
    // means counter-clockwise as seen from the positive end of whichever axis is used.
    return {point[(axis + 1) % 3], point[(axis + 2) % 3]};
}

// Twice the area of the triangle; positive when it is counter-clockwise.
double turn(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
    return (b.s - a.s) * (c.t - a.t) - (b.t - a.t) * (c.s - a.s);
}

bool isFinite(const Float3& point) {
    return std::isfinite(point[0]) && std::isfinite(point[1]) && std::isfinite(point[2]);
}

// The axis along which an outline looks largest.
struct Facing {
    size_t axis = 0;
    double signedArea = 0, sweptArea = 0;

    GLVector normal() const {
        Float3 direction{};
        direction[axis] = signedArea < 0 ? -1 : 1;
        return direction;
    }
};

// Fans the outline from its first corner, once per axis. Signed areas cancel where a concave
// outline turns back, which leaves its direction; the absolute ones only add up, and they pick the
// axis. For corners on one line sweptArea stays 0, and triangulate gives nothing.
Facing findFacing(std::span<const Float3> outline) {
    Facing best;
    for (size_t axis = 0; axis < 3; ++axis) {
        Facing facing{axis};
        for (size_t i = 2; i < outline.size(); ++i) {
            const double area =
                turn(project(outline[0], axis), project(outline[i - 1], axis), project(outline[i], axis));
            facing.signedArea += area;
            facing.sweptArea += std::abs(area);
        }
        if (facing.sweptArea > best.sweptArea) best = facing;
    }
    return best;
}

struct Edge {
    PlanePoint left, right;

    // The product is 0 when an end lies on the line, so edges that share a corner do not count as
    // crossing.
    bool separatesEndsOf(const Edge& other) const {
        return turn(left, right, other.left) * turn(left, right, other.right) < 0;
    }
};

bool isTangled(std::span<const Float3> outline, size_t axis) {
    // Of n edges at most n(n - 3) / 2 pairs are not neighbours: 7 corners give 14 and pass at
    // once, 8 give 20 and are counted. The subtraction is unsigned, so the caller must bring at
    // least three corners.
    if (outline.size() * (outline.size() - 3) / 2 <= MAX_OUTLINE_CROSSINGS) return false;
    std::vector<Edge> edges;
    for (size_t i = 0; i < outline.size(); ++i) {
        const PlanePoint a = project(outline[i], axis), b = project(outline[(i + 1) % outline.size()], axis);
        edges.push_back(a.s < b.s ? Edge{a, b} : Edge{b, a});
    }
    // With the edges in order of their left ends, the inner loop can stop at the first one that
    // starts at or past the right end of `edge`.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.left.s < b.left.s; });

    size_t crossings = 0;
    for (auto edge = edges.begin(); edge != edges.end() && crossings <= MAX_OUTLINE_CROSSINGS; ++edge) {
        for (auto other = edge + 1; other != edges.end() && other->left.s < edge->right.s; ++other) {
            crossings += edge->separatesEndsOf(*other) && other->separatesEndsOf(*edge);
        }
    }
    return crossings > MAX_OUTLINE_CROSSINGS;
}

template <class... Arguments>
void setCallback(GLUtesselator* glu, GLenum which, void (*callback)(Arguments...)) {
    gluTessCallback(glu, which, reinterpret_cast<void (*)()>(callback));
}

}  // namespace

Tessellator::Tessellator() {
    if (!glu_) return;
    const auto begin = [](GLenum type, void* self) { static_cast<Tessellator*>(self)->beginPrimitive(type); };
    const auto vertex = [](void* data, void* self) {
        static_cast<Tessellator*>(self)->addVertex(static_cast<Vertex*>(data)->place);
    };
    // The unary + makes a function pointer of the lambda, so that Arguments can be deduced. The
    // _DATA callbacks receive the pointer given to gluTessBeginPolygon.
    setCallback(glu_.get(), GLU_TESS_BEGIN_DATA, +begin);
    setCallback(glu_.get(), GLU_TESS_VERTEX_DATA, +vertex);
}

std::span<const uint32_t> Tessellator::triangulate(std::span<const Float3> outline) {
    triangles_.clear();
    // A NaN would also upset the comparison that isTangled sorts by.
    if (!std::all_of(outline.begin(), outline.end(), isFinite)) return {};

    if (outline.size() <= 3 || outline.size() > MAX_TESSELLATED_CORNERS || !glu_) {
        beginPrimitive(GL_TRIANGLE_FAN);
        for (uint32_t place = 0; place < outline.size(); ++place) addVertex(place);
    } else if (const Facing facing = findFacing(outline); facing.sweptArea > 0 && !isTangled(outline, facing.axis)) {
        runGlu(outline, facing.normal());
    }
    return triangles_;
}

void Tessellator::runGlu(std::span<const Float3> outline, const GLVector& normal) {
    vertices_.clear();
    // The list is complete before GLU gets the first pointer into it, since push_back may move the
    // elements.
    for (uint32_t place = 0; const auto& [x, y, z] : outline) vertices_.push_back({{x, y, z}, place++});

    gluTessNormal(glu_.get(), normal.x, normal.y, normal.z);
    gluTessBeginPolygon(glu_.get(), this);
    gluTessBeginContour(glu_.get());
    for (Vertex& vertex : vertices_) gluTessVertex(glu_.get(), vertex.coordinates.data(), &vertex);
    gluTessEndContour(glu_.get());
    gluTessEndPolygon(glu_.get());
}

void Tessellator::beginPrimitive(GLenum type) {
    primitiveType_ = type;
    primitive_.clear();
}

// Adds the triangle that this vertex completes, if any.
void Tessellator::addVertex(uint32_t place) {
    const size_t before = primitive_.size();
    primitive_.push_back(place);
    if (before < 2 || (primitiveType_ == GL_TRIANGLES && before % 3 != 2)) return;

    // Corners 0 1 2 3 give 0 1 2 and 0 2 3 as a fan. As a strip they give 0 1 2 and then 1 3 2:
    // every second triangle is swapped, or it would face the other way.
    const uint32_t first = primitive_[primitiveType_ == GL_TRIANGLE_FAN ? 0 : before - 2];
    uint32_t second = primitive_[before - 1], third = place;
    if (primitiveType_ == GL_TRIANGLE_STRIP && before % 2 == 1) std::swap(second, third);
    triangles_.insert(triangles_.end(), {first, second, third});
}

}  // namespace pelorin
