// Finding the points, colours, normals and texture coordinates of a geometry node, and handing them to its vertices.
#pragma once

#include <GL/gl.h>

#include "math/index_list.h"
#include "render/geometry/shape_state.h"

namespace pelorin {

// Stands in for the normal of a face or cell without area.
inline constexpr Float3 UP_NORMAL{0, 1, 0};

// The list of the data node that the geometry holds; null when it holds none, or one of another type.
const VRMFVec3f* findPoints(VRNode& geometry);
const VRMFColor* findColors(VRNode& geometry);
const VRMFVec3f* findNormals(VRNode& geometry);
const VRMFVec2f* findTexCoords(VRNode& geometry);

// The faces or polylines of a coordIndex, scanned again only when it has changed. Empty ones take no number.
class CachedScan {
public:
    const IndexScan& of(const VRMFInt32& coordIndex);

private:
    std::optional<uint64_t> scannedAt_;
    IndexScan scan_;
};

// One corner of a face or polyline.
struct Corner {
    size_t position;  // in coordIndex
    size_t number;    // among the entries of coordIndex that are not end marks

    Corner operator+(size_t places) const { return {position + places, number + places}; }
};

// Values as they are bound for one draw; false when none are. An index entry that names no value gives null.
template <class Value>
class BoundValues {
public:
    BoundValues() = default;
    // Without an index, faces or corners take the values in order. An index has an entry for each face or position.
    BoundValues(std::span<const Value> values, bool perVertex, std::span<const int32_t> index = {})
        : values_(values), index_(index), binding_(perVertex ? Binding::PER_VERTEX : Binding::PER_FACE) {}

    explicit operator bool() const { return binding_ != Binding::NONE; }

    const float* ofFace(size_t face) const { return binding_ == Binding::PER_FACE ? find(face, face) : nullptr; }
    const float* ofCorner(const Corner& corner) const {
        return binding_ == Binding::PER_VERTEX ? find(corner.position, corner.number) : nullptr;
    }

private:
    enum class Binding : uint8_t { NONE, PER_FACE, PER_VERTEX };

    const float* find(size_t entry, size_t number) const {
        const size_t i = index_.empty() ? number : static_cast<size_t>(index_[entry]);
        return i < values_.size() ? values_[i].data() : nullptr;
    }

    std::span<const Value> values_;
    std::span<const int32_t> index_;
    Binding binding_ = Binding::NONE;
};

// A coordIndex with its scan: what the other lists of a face set or line set have to fit.
struct IndexedRuns {
    std::span<const int32_t> coordIndex;
    const IndexScan* scan = nullptr;

    // The entries of `index`, when there are values and the entries are enough. Otherwise the index is emptied.
    std::span<const int32_t> checkIndex(const VRMFInt32& index, Overlay<VRMFInt32>& repair, bool hasValues,
                                        bool perVertex) const;

    // Without an index, values per vertex go by point number.
    template <class Value>
    BoundValues<Value> bindByPoint(std::span<const Value> values, bool perVertex,
                                   std::span<const int32_t> index) const {
        if (!index.empty()) return {values, perVertex, index};
        if (perVertex && std::ssize(values) > scan->maxIndex) return {values, true, coordIndex};
        if (!perVertex && values.size() >= scan->runs.size()) return {values, false};
        return {};
    }

    BoundValues<Float3> bindColors(const VRMFColor* colors, const VRSFBool* colorPerVertex, const VRMFInt32& colorIndex,
                                   Overlay<VRMFInt32>& repair) const;
};

inline void sendColor(const float* color) {
    if (color) glColor3fv(color);
}

inline void sendNormal(const float* normal) {
    if (normal) glNormal3fv(normal);
}

inline void sendTexCoord(const float* texCoord) {
    if (texCoord) glTexCoord2fv(texCoord);
}

// Stays in force after the draw.
void setFacing(bool ccw, bool solid);

// Within the scope, colours take the place of the material's diffuse colour. They leave white behind.
class [[nodiscard]] ColorMaterial {
public:
    explicit ColorMaterial(bool hasColors);
    ~ColorMaterial();
    ColorMaterial(const ColorMaterial&) = delete;
    ColorMaterial& operator=(const ColorMaterial&) = delete;

private:
    bool hasColors_;
};

}  // namespace pelorin
