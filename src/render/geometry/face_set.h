#pragma once

#include "math/mesh_normals.h"
#include "render/geometry/geometry_process.h"
#include "render/geometry/vertex_data.h"

namespace pelorin {

// The lists that give a face set its form. An Extrusion supplies its own.
struct FaceSetLists {
    const VRMFVec3f* points = nullptr;
    const VRMFInt32* coordIndex = nullptr;
    const VRMFVec2f* texCoords = nullptr;
    const VRMFInt32* texCoordIndex = nullptr;
};

class IndexedFaceSetRenderData : public RenderData {
public:
    void bind(VRNode& node) override;
    // After bind: draws these in place of the node's. All their faces are convex.
    void substitute(const FaceSetLists& lists);
    // False when bind met a USE whose name was not known yet.
    bool isFullyBound() const { return isFullyBound_; }

    void draw();

    // The steps of draw, in order. The others may follow only when checkCoordIndex has answered true.
    bool checkCoordIndex();
    void checkNormals();
    void checkColors();
    void checkTexCoords();
    void drawFaces();
    void drawNormals() const;

private:
    // The revisions of the points and of coordIndex: what is worked out from the faces holds while they last.
    using Form = std::pair<uint64_t, uint64_t>;

    // The triangles of all faces, as places within their face.
    struct Tessellation {
        std::optional<Form> madeAt;
        std::vector<uint32_t> places;
        std::vector<size_t> faceEnds;
    };

    struct State {
        CachedScan scan;
        Overlay<VRMFInt32> coordIndex, colorIndex, normalIndex, texCoordIndex;
        NormalOverlay normals;
        Overlay<VRMFVec2f> texCoords;
        std::optional<Form> normalsMadeAt, texCoordsMadeAt;  // of those two, where they are generated
        Tessellation tessellation;
    };

    Form form() const { return {lists_.points->revision(), lists_.coordIndex->revision()}; }

    void generateNormals();
    void generateTexCoords();
    void tessellate();
    void drawConvexFaces() const;
    void drawTessellatedFaces();
    void sendFace(size_t face) const;
    void sendCorner(const Corner& corner) const;
    const Float3& pointAt(size_t position) const { return mesh_.points[mesh_.indices[position]]; }
    // Calls visit(face number, first corner, corner count).
    template <class Visit>
    void forEachDrawnFace(Visit visit) const;
    // Calls visit(face number, corner).
    template <class Visit>
    void forEachDrawnCorner(Visit visit) const;

    FaceSetLists lists_;
    const VRMFColor* colors_ = nullptr;
    const VRMFVec3f* normals_ = nullptr;
    const VRMFInt32 *colorIndex_ = nullptr, *normalIndex_ = nullptr;
    const VRSFFloat* creaseAngle_ = nullptr;
    const VRSFBool *ccw_ = nullptr, *solid_ = nullptr, *normalPerVertex_ = nullptr;
    const VRSFBool* colorPerVertex_ = nullptr;  // null when the node has none
    const VRSFBool* convex_ = nullptr;          // null when the faces are known to be convex
    bool isFullyBound_ = false;

    Variants<State, 12> variants_;

    // What the checks have found for the draw in hand.
    State* state_ = nullptr;
    IndexedRuns runs_;
    MeshView mesh_;
    BoundValues<Float3> boundNormals_, boundColors_;
    BoundValues<Float2> boundTexCoords_;
};

class IndexedFaceSetProcess final : public ProcessWith<IndexedFaceSetRenderData, GeometryProcess> {
public:
    using ProcessWith::ProcessWith;

private:
    void draw(VRNode& node) override;
};

}  // namespace pelorin
