/*
 * Turns a spine and a cross-section into a triangle mesh. The entry function refuses shapes that
 * are too small or too large; the sweep then places one ring of points for each spine point, on
 * axes worked out from the spine, and joins the rings with triangles and caps. Points lie ring by
 * ring. Texture coordinates begin with one set for the section, shared by both caps, if there is a
 * cap, and go on with those of the sides; the index arithmetic depends on that order.
 */
#include "render/geometry/sweep.h"

#include <algorithm>

#include "math/bounding_box.h"
#include "render/geometry/tessellator.h"

namespace pelorin {
namespace {

constexpr GLVector Y_AXIS{0, 1, 0}, Z_AXIS{0, 0, 1};
constexpr int32_t END_OF_FACE = -1;

bool isZero(const GLVector& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

template <class Value>
bool endsAsItBegins(std::span<const Value> values) {
    // An empty list counts as closed, so that a missing scale or orientation doesn't keep the ends
    // of the surface from joining.
    return values.empty() || values.front() == values.back();
}

template <class Value>
Value valueOrLast(std::span<const Value> values, size_t i, const Value& ifNone) {
    // With 2 scales for 5 rings, the last four rings all take the second.
    return values.empty() ? ifNone : values[std::min(i, values.size() - 1)];
}

float fractionOf(float part, float whole) {
    return whole == 0 ? 0 : part / whole;
}

// For each point, how much of the path's length lies behind it.
std::vector<float> progressAlong(std::span<const Float3> path) {
    std::vector<float> lengths(path.size());
    for (size_t i = 1; i < path.size(); ++i) lengths[i] = lengths[i - 1] + GLVector(path[i]).distance(path[i - 1]);
    // Needs at least one point. Points at 0, 1 and 4 on a line give 0, 0.25 and 1.
    const float total = lengths.back();
    for (float& length : lengths) length = fractionOf(length, total);
    return lengths;
}

// The axes along a spine of at least two points: y follows it, and z stands on the plane in which it bends.
class Spine {
public:
    explicit Spine(std::span<const Float3> points)
        : points_(points), last_(points.size() - 1), isClosed_(endsAsItBegins(points)) {}

    GLVector yAxis(size_t i) const {
        const bool joinsEnds = isClosed_ && (i == 0 || i == last_);
        // The direction runs from the point before to the point after, or to the point itself at
        // an open end. At the seam of a closed spine it runs from the last point but one to the
        // second, so the first and last rings get the same axis.
        const GLVector y = joinsEnds ? between(last_ - 1, 1) : between(i == 0 ? 0 : i - 1, std::min(i + 1, last_));
        return isZero(y) ? Y_AXIS : y;
    }

    // Where the spine runs straight it keeps the axis of the bend before, or else takes that of the first bend.
    std::vector<GLVector> zAxes() const {
        std::vector<GLVector> axes;
        // A spine of two points has no bend, and skips straight to the fallback below.
        for (size_t i = 0; last_ > 1 && i <= last_; ++i) {
            const GLVector z = unitOrZero(bendAt(i));
            if (!axes.empty()) {
                // An axis that points away from the one before is turned round, or the section
                // would flip over where the spine starts to bend the other way.
                axes.push_back(isZero(z) ? axes.back() : z.dot(axes.back()) < 0 ? -z : z);
            } else if (!isZero(z)) {
                // The first bend also fills in the straight points before it, which keeps one axis
                // for each spine point.
                axes.assign(i + 1, z);
            }
        }
        if (axes.empty()) axes.assign(points_.size(), straightZAxis());
        return axes;
    }

private:
    GLVector between(size_t from, size_t to) const { return GLVector(points_[to]) - points_[from]; }

    GLVector bendAt(size_t i) const {
        if (isClosed_ && (i == 0 || i == last_)) return between(0, 1).cross(between(0, last_ - 1));
        // An open end takes the bend of its nearest inner point. This needs at least three points,
        // which the caller has made sure of.
        const size_t inner = std::clamp<size_t>(i, 1, last_ - 1);
        return between(inner, inner + 1).cross(between(inner, inner - 1));
    }

    // Where z goes in the turn that takes y onto the spine.
    GLVector straightZAxis() const {
        GLVector d;
        // Skips points that repeat the first, as they give no direction.
        for (size_t i = 1; i <= last_ && isZero(d); ++i) d = unitOrZero(between(0, i));
        // Along the y axis, either way, the rotation axis below would be a zero vector, so both
        // cases are settled here. For a spine along +z the turn is a quarter about x, which takes
        // z to -y.
        if (isZero(d) || d.y >= 1) return Z_AXIS;
        if (d.y <= -1) return -Z_AXIS;
        return Z_AXIS.rotated(unitOrZero({d.z, 0, -d.x}), std::acos(d.y));
    }

    std::span<const Float3> points_;
    size_t last_;
    bool isClosed_;
};

class Sweep {
public:
    explicit Sweep(const ExtrusionShape& shape)
        : shape_(shape),
          rings_(static_cast<int32_t>(shape.spine.size())),
          ringSize_(static_cast<int32_t>(shape.crossSection.size())),
          isSectionClosed_(endsAsItBegins(shape.crossSection)) {}

    // Moves the mesh out, so a sweep can be built only once.
    SweptMesh build() && {
        placeRings();
        if (shape_.beginCap || shape_.endCap) mapCaps();
        // Has to be read after the caps are mapped and before the sides are: it is 0 without caps
        // and the ring size with them.
        addSides(static_cast<int32_t>(mesh_.texCoords.size()));
        mapSides();
        if (shape_.beginCap) addCap(0, true);
        if (shape_.endCap) addCap(rings_ - 1, false);
        return std::move(mesh_);
    }

private:
    struct Vertex {
        int32_t point, texCoord;
    };

    void placeRings() {
        const Spine spine(shape_.spine);
        const std::vector<GLVector> zAxes = spine.zAxes();
        for (size_t i = 0; i < zAxes.size(); ++i) {
            GLVector z = zAxes[i], x = unitOrZero(spine.yAxis(i).cross(z));
            if (const Float4 turn = valueOrLast(shape_.orientation, i, {}); turn[3] != 0) {
                const GLVector axis(turn.data());  // as given, whatever its length
                x = x.rotated(axis, turn[3]);
                z = z.rotated(axis, turn[3]);
            }
            const GLVector centre = shape_.spine[i];
            const Float2 scale = valueOrLast(shape_.scale, i, {1, 1});
            for (const Float2& c : shape_.crossSection) {
                // The section's first coordinate goes along x and its second along z, each scaled
                // before the ring is moved to its spine point.
                mesh_.points.push_back((centre + x * (c[0] * scale[0]) + z * (c[1] * scale[1])).xyz());
            }
        }
    }

    // Where the surface closes it shares its points, so that it is smoothed there, but not its texture coordinates.
    void addSides(int32_t firstTexCoord) {
        const bool joinsEnds =
            endsAsItBegins(shape_.spine) && endsAsItBegins(shape_.scale) && endsAsItBegins(shape_.orientation);
        const auto vertexAt = [&](int32_t i, int32_t j) {
            const int32_t ring = joinsEnds && i == rings_ - 1 ? 0 : i;
            const int32_t place = isSectionClosed_ && j == ringSize_ - 1 ? 0 : j;
            // In a closed section of 5 points, ring 1 and place 4 give point 5, the first of that
            // ring, but texture coordinate 9 of the sides.
            return Vertex{ring * ringSize_ + place, firstTexCoord + i * ringSize_ + j};
        };
        for (int32_t i = 0; i + 1 < rings_; ++i) {
            for (int32_t j = 0; j + 1 < ringSize_; ++j) {
                const Vertex a = vertexAt(i, j), b = vertexAt(i, j + 1);
                const Vertex d = vertexAt(i + 1, j), c = vertexAt(i + 1, j + 1);
                // The diagonal changes from one quad to the next like the squares of a chessboard,
                // running from a to c or from b to d. Both ways keep the same winding.
                const bool isOdd = (i + j) % 2 == 1;
                addTriangle({a, isOdd ? b : c, d});
                addTriangle({isOdd ? d : a, b, c});
            }
        }
    }

    void addCap(int32_t ring, bool reversed) {
        // A closed section repeats its first point at the end, and the outline of the cap leaves
        // that repeat out.
        const int32_t count = ringSize_ - (isSectionClosed_ ? 1 : 0);
        const auto vertexAt = [&](uint32_t place) {
            // The first cap runs backwards so that it faces away from the second: of 4 points,
            // place 0 becomes 3.
            const auto j = static_cast<int32_t>(reversed ? count - 1 - place : place);
            return Vertex{ring * ringSize_ + j, j};
        };
        std::vector<Float3> outline(count);
        for (uint32_t place = 0; place < outline.size(); ++place) outline[place] = mesh_.points[vertexAt(place).point];

        Tessellator tessellator;
        const auto places = tessellator.triangulate(outline);
        for (size_t i = 0; i < places.size(); i += 3) {
            addTriangle({vertexAt(places[i]), vertexAt(places[i + 1]), vertexAt(places[i + 2])});
        }
    }

    void addTriangle(const std::array<Vertex, 3>& v) {
        mesh_.coordIndex.insert(mesh_.coordIndex.end(), {v[0].point, v[1].point, v[2].point, END_OF_FACE});
        mesh_.texCoordIndex.insert(mesh_.texCoordIndex.end(),
                                   {v[0].texCoord, v[1].texCoord, v[2].texCoord, END_OF_FACE});
    }

    void mapCaps() {
        BoundingBox box;
        for (const auto& [s, t] : shape_.crossSection) box.extend({s, t, 0});
        const GLVector size = box.size();
        for (const auto& [s, t] : shape_.crossSection) {
            // Here t is turned over: for a section from -1 to 1, a point at 1 gets 0 and one at -1
            // gets 1.
            mesh_.texCoords.push_back({fractionOf(s - box.min.x, size.x), 1 - fractionOf(t - box.min.y, size.y)});
        }
    }

    void mapSides() {
        std::vector<Float3> section;
        for (const auto& [s, t] : shape_.crossSection) section.push_back({s, t, 0});
        const std::vector<float> around = progressAlong(section);
        // Goes by length, not by point number, so that unevenly spaced points don't stretch the
        // texture. The order, ring by ring, is the one addSides counts by.
        for (const float t : progressAlong(shape_.spine)) {
            for (const float s : around) mesh_.texCoords.push_back({s, t});
        }
    }

    const ExtrusionShape& shape_;
    const int32_t rings_, ringSize_;
    const bool isSectionClosed_;
    SweptMesh mesh_;
};

}  // namespace

SweptMesh sweepExtrusion(const ExtrusionShape& shape) {
    const size_t rings = shape.spine.size(), ringSize = shape.crossSection.size();
    // The limit is divided, not the sizes multiplied, so the test can't overflow. The size of the
    // section is checked before it serves as divisor.
    if (rings < 2 || ringSize < 2 || rings > MAX_EXTRUSION_POINTS / ringSize) return {};
    return Sweep(shape).build();
}

}  // namespace pelorin
