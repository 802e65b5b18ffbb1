/*
 * Makes a node, its fields at their defaults, from the type name that a file gives. A constant
 * table pairs each name with an instance of one factory template, and the lookup walks it from the
 * top until a name matches. The caller owns the result; V1Node::createInstance hands it on to the
 * registries.
 */
#include "vrml1/nodes.h"

namespace pelorin {
namespace {

// Each instance is a plain function, whose address can stand in the table; a constructor has none.
template <class Node>
std::unique_ptr<V1Node> make() {
    return std::make_unique<Node>();
}

struct NodeType {
    std::string_view name;
    std::unique_ptr<V1Node> (*create)();
};

// LevelOfDetail is a second name for the class of LOD. A type missing here is read only where the
// file declares its fields.
constexpr NodeType NODE_TYPES[] = {
    {"AsciiText", make<V1AsciiText>},
    {"BackgroundColor", make<V1BackgroundColor>},
    {"Callback", make<V1Callback>},
    {"Cone", make<V1Cone>},
    {"Coordinate3", make<V1Coordinate3>},
    {"Cube", make<V1Cube>},
    {"Cylinder", make<V1Cylinder>},
    {"DirectionalLight", make<V1DirectionalLight>},
    {"FontStyle", make<V1FontStyle>},
    {"Group", make<V1Group>},
    {"IndexedFaceSet", make<V1IndexedFaceSet>},
    {"IndexedLineSet", make<V1IndexedLineSet>},
    {"Info", make<V1Info>},
    {"LOD", make<V1LOD>},
    {"LevelOfDetail", make<V1LOD>},
    {"Material", make<V1Material>},
    {"MaterialBinding", make<V1MaterialBinding>},
    {"MatrixTransform", make<V1MatrixTransform>},
    {"Normal", make<V1Normal>},
    {"NormalBinding", make<V1NormalBinding>},
    {"OrthographicCamera", make<V1OrthographicCamera>},
    {"PerspectiveCamera", make<V1PerspectiveCamera>},
    {"PointLight", make<V1PointLight>},
    {"PointSet", make<V1PointSet>},
    {"Rotation", make<V1Rotation>},
    {"Scale", make<V1Scale>},
    {"Separator", make<V1Separator>},
    {"ShapeHints", make<V1ShapeHints>},
    {"Sphere", make<V1Sphere>},
    {"SpotLight", make<V1SpotLight>},
    {"Switch", make<V1Switch>},
    {"Texture2", make<V1Texture2>},
    {"Texture2Transform", make<V1Texture2Transform>},
    {"TextureCoordinate2", make<V1TextureCoordinate2>},
    {"Transform", make<V1Transform>},
    {"TransformSeparator", make<V1TransformSeparator>},
    {"Translation", make<V1Translation>},
    {"WWWAnchor", make<V1WWWAnchor>},
    {"WWWInline", make<V1WWWInline>},
};

}  // namespace

std::unique_ptr<V1Node> V1Node::createInstanceFromName(V1Name typeName) {
    for (const NodeType& type : NODE_TYPES) {
        // Compared by text and with case, so "cube" finds nothing.
        if (typeName == type.name) return type.create();
    }
    return nullptr;
}

}  // namespace pelorin
