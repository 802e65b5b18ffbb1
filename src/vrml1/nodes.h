// The VRML 1.0 node types: their fields, with names and defaults. A class without a traversal draws nothing.
#pragma once

#include <GL/gl.h>

#include <optional>

#include "math/gl_matrix.h"
#include "vrml1/node.h"
#include "vrml1/state.h"
#include "vrml1/view.h"

namespace pelorin {

// The axis x, y, z and then the angle in radians: no turn, about z.
inline constexpr Float4 V1_NO_ROTATION{0, 0, 1, 0};

// ---- Groups

struct V1CullingGroup : V1Group {
    enum CullEnabled { OFF, ON, AUTO };
    static constexpr V1EnumValue CULL_ENABLED[] = {{"ON", ON}, {"OFF", OFF}, {"AUTO", AUTO}};

    // A field is handed its node and the name by which a file gives it. The V1Node base, field
    // data included, is already built when these initializers run, and as nodes cannot be copied,
    // the field stays with the node it was given.
    V1SFEnum renderCaching{*this, "renderCaching", CULL_ENABLED, AUTO};
    V1SFEnum renderCulling{*this, "renderCulling", CULL_ENABLED, AUTO};
};

struct V1Separator final : V1CullingGroup {
    void traverse(V1State& state) override;
};

struct V1TransformSeparator final : V1Group {
    void traverse(V1State& state) override;
};

struct V1Switch final : V1Group {
    V1SFFloat whichChild{*this, "whichChild", -1};  // every traversal moves it on a little
    void traverse(V1State& state) override;
};

// Made for LevelOfDetail as well as for LOD, so either name may come with range, screenArea or
// both.
struct V1LOD final : V1Group {
    V1SFVec3f center{*this, "center"};
    V1MFFloat range{*this, "range"};
    V1MFFloat screenArea{*this, "screenArea"};
    void traverse(V1State& state) override;
};

// ---- Groups whose children are read but not drawn

struct V1WWWAnchor final : V1CullingGroup {
    static constexpr V1EnumValue MAP[] = {{"NONE", 0}, {"POINT", 1}};

    V1SFString name{*this, "name"};
    V1SFString description{*this, "description"};
    V1SFEnum map{*this, "map", MAP};
    // Replaces the group's traversal, which would otherwise be inherited.
    void traverse(V1State&) override {}
};

struct V1WWWInline final : V1Group {
    V1SFString name{*this, "name"};
    V1SFVec3f bboxSize{*this, "bboxSize"};
    V1SFVec3f bboxCenter{*this, "bboxCenter"};
    void traverse(V1State&) override {}
};

// A type that the file itself declares, with "fields".
class V1UnknownNode final : public V1Group {
public:
    void setClassName(std::string_view name) { className_ = name; }
    const V1String& getClassName() const { return className_; }
    // Makes V1Group::readInstance go by way of V1Node::readInstance, which reads the declared
    // field types before the values.
    bool isBuiltIn() const override { return false; }
    void traverse(V1State&) override {}

private:
    V1String className_;
};

// ---- Properties

// A node whose traversal leaves an element for the nodes after it.
template <V1Stack ON_STACK, V1Element::Type TYPE = V1Element::UNKNOWN>
struct V1Property : V1Node {
    static constexpr V1Stack STACK = ON_STACK;

    // The element gets a pointer to this node, not its fields, so the node has to outlive it; the
    // registries own the node. TYPE tells apart the kinds that share a stack, as the five
    // transformations do; elsewhere the stack says enough.
    void traverse(V1State& state) override { state.addElement(STACK, {this, TYPE}); }
};

struct V1Coordinate3 final : V1Property<V1Stack::COORDINATE3> {
    V1MFVec3f point{*this, "point"};
};

struct V1Material final : V1Property<V1Stack::MATERIAL> {
    // Each list is a field of its own, so a file may give them different lengths, such as ten
    // diffuse colours and one shininess. An index that suits one list need not suit another.
    V1MFColor ambientColor{*this, "ambientColor", {0.2f, 0.2f, 0.2f}};
    V1MFColor diffuseColor{*this, "diffuseColor", {0.2f, 0.2f, 0.2f}};
    V1MFColor specularColor{*this, "specularColor"};
    V1MFColor emissiveColor{*this, "emissiveColor"};
    V1MFFloat shininess{*this, "shininess", 0.2f};
    V1MFFloat transparency{*this, "transparency"};
    void traverse(V1State& state) override;

    // Makes one entry of the lists current, for a binder.
    void apply(size_t index);
};

struct V1Normal final : V1Property<V1Stack::NORMAL> {
    V1MFVec3f vector{*this, "vector", {0, 0, 1}};
    void traverse(V1State& state) override;

    void apply(size_t index);
};

struct V1Binding {
    // Stands outside the template below, so that both kinds of binding node share one type of
    // value. The values run from 0 to 8, and as the underlying type is fixed, any int32_t can be
    // cast to it.
    enum Value : int32_t {
        DEFAULT,
        NONE,
        OVERALL,
        PER_PART,
        PER_PART_INDEXED,
        PER_FACE,
        PER_FACE_INDEXED,
        PER_VERTEX,
        PER_VERTEX_INDEXED
    };
    static constexpr V1EnumValue VALUES[] = {
        {"DEFAULT", DEFAULT},
        {"NONE", NONE},
        {"OVERALL", OVERALL},
        {"PER_PART", PER_PART},
        {"PER_PART_INDEXED", PER_PART_INDEXED},
        {"PER_FACE", PER_FACE},
        {"PER_FACE_INDEXED", PER_FACE_INDEXED},
        {"PER_VERTEX", PER_VERTEX},
        {"PER_VERTEX_INDEXED", PER_VERTEX_INDEXED},
    };
};

template <V1Stack ON_STACK>
struct V1BindingNode final : V1Property<ON_STACK> {
    V1SFEnum value{*this, "value", V1Binding::VALUES, V1Binding::DEFAULT};
};

using V1MaterialBinding = V1BindingNode<V1Stack::MATERIAL_BINDING>;
using V1NormalBinding = V1BindingNode<V1Stack::NORMAL_BINDING>;

struct V1ShapeHints final : V1Property<V1Stack::SHAPE_HINTS> {
    // The enumerators of all three share the struct's scope, so each unknown value, 0 in every
    // case, needs a name of its own.
    enum VertexOrdering { UNKNOWN_ORDERING, CLOCKWISE, COUNTERCLOCKWISE };
    enum ShapeType { UNKNOWN_SHAPE_TYPE, SOLID };
    enum FaceType { UNKNOWN_FACE_TYPE, CONVEX };
    static constexpr V1EnumValue VERTEX_ORDERING[] = {
        {"UNKNOWN_ORDERING", UNKNOWN_ORDERING}, {"CLOCKWISE", CLOCKWISE}, {"COUNTERCLOCKWISE", COUNTERCLOCKWISE}};
    static constexpr V1EnumValue SHAPE_TYPE[] = {{"UNKNOWN_SHAPE_TYPE", UNKNOWN_SHAPE_TYPE}, {"SOLID", SOLID}};
    static constexpr V1EnumValue FACE_TYPE[] = {{"UNKNOWN_FACE_TYPE", UNKNOWN_FACE_TYPE}, {"CONVEX", CONVEX}};

    V1SFEnum vertexOrdering{*this, "vertexOrdering", VERTEX_ORDERING, UNKNOWN_ORDERING};
    V1SFEnum shapeType{*this, "shapeType", SHAPE_TYPE, UNKNOWN_SHAPE_TYPE};
    // Of the three enumerated hints, the one that does not start as unknown: a ShapeHints without
    // fields calls its faces convex, and says nothing of their order or of solidity.
    V1SFEnum faceType{*this, "faceType", FACE_TYPE, CONVEX};
    V1SFFloat creaseAngle{*this, "creaseAngle", V1_DEFAULT_CREASE_ANGLE};
    void traverse(V1State& state) override;
};

// ---- Textures, which no shape uses

struct V1Texture2 final : V1Property<V1Stack::TEXTURE2> {
    static constexpr V1EnumValue WRAP[] = {{"REPEAT", 0}, {"CLAMP", 1}};

    V1SFString filename{*this, "filename"};
    V1SFImage image{*this, "image"};
    V1SFEnum wrapS{*this, "wrapS", WRAP};
    V1SFEnum wrapT{*this, "wrapT", WRAP};
    bool readInstance(V1Input& in) override;
};

struct V1Texture2Transform final : V1Property<V1Stack::TEXTURE2_TRANSFORMATION> {
    V1SFVec2f translation{*this, "translation"};
    V1SFFloat rotation{*this, "rotation"};
    V1SFVec2f scaleFactor{*this, "scaleFactor", {1, 1}};
    V1SFVec2f center{*this, "center"};
};

struct V1TextureCoordinate2 final : V1Property<V1Stack::TEXTURE_COORDINATE2> {
    V1MFVec2f point{*this, "point"};
};

// ---- Transformations

struct V1Translation final : V1Property<V1Stack::TRANSFORMATION, V1Element::TRANSLATION> {
    V1SFVec3f translation{*this, "translation"};
    void traverse(V1State& state) override;
};

struct V1Rotation final : V1Property<V1Stack::TRANSFORMATION, V1Element::ROTATION> {
    V1SFRotation rotation{*this, "rotation", V1_NO_ROTATION};
    void traverse(V1State& state) override;
};

struct V1Scale final : V1Property<V1Stack::TRANSFORMATION, V1Element::SCALE> {
    V1SFVec3f scaleFactor{*this, "scaleFactor", {1, 1, 1}};
    void traverse(V1State& state) override;
};

struct V1MatrixTransform final : V1Property<V1Stack::TRANSFORMATION, V1Element::MATRIX_TRANSFORM> {
    // The GLMatrix is a temporary that is gone once the field is built, so its address must not be
    // kept.
    V1SFMatrix matrix{*this, "matrix", GLMatrix().m};
    void traverse(V1State& state) override;
};

struct V1Transform final : V1Property<V1Stack::TRANSFORMATION, V1Element::TRANSFORM> {
    V1SFVec3f translation{*this, "translation"};
    V1SFRotation rotation{*this, "rotation", V1_NO_ROTATION};
    V1SFVec3f scaleFactor{*this, "scaleFactor", {1, 1, 1}};
    V1SFRotation scaleOrientation{*this, "scaleOrientation", V1_NO_ROTATION};
    // The point that rotation and scale leave in place: with a scaleFactor of 2 2 2 and a center
    // of 1 0 0, the point 2 0 0 goes to 3 0 0.
    V1SFVec3f center{*this, "center"};
    void traverse(V1State& state) override;
};

// ---- Lights

class V1Light : public V1Node {
public:
    // A light is no V1Property, whose traversal leaves an element unconditionally: turnOn depends
    // on this field, and on how many of the MAX_V1_LIGHTS are taken. With the headlight on, seven
    // are left for the file's own lights.
    V1SFBool on{*this, "on", true};
    V1SFFloat intensity{*this, "intensity", 1};
    V1SFColor color{*this, "color", {1, 1, 1}};

protected:
    // Leaves the element and lights the next of OpenGL's lights, whose number is the answer; nothing when this light is
    // off or none is left.
    std::optional<GLenum> turnOn(V1State& state, V1Element::Type type, const GLVector& position);
};

struct V1DirectionalLight final : V1Light {
    // OpenGL takes a directional light as a vector towards its source with w at 0, the opposite of
    // this field: 0 0 -1 corresponds to 0 0 1 0.
    V1SFVec3f direction{*this, "direction", {0, 0, -1}};
    void traverse(V1State& state) override;
};

struct V1PointLight final : V1Light {
    V1SFVec3f location{*this, "location", {0, 0, 1}};
    void traverse(V1State& state) override;
};

struct V1SpotLight final : V1Light {
    V1SFVec3f location{*this, "location", {0, 0, 1}};
    V1SFVec3f direction{*this, "direction", {0, 0, -1}};
    V1SFFloat dropOffRate{*this, "dropOffRate"};
    // A quarter of pi, or 45 degrees, from the axis to the edge of the cone. OpenGL wants its
    // cutoff in degrees.
    V1SFFloat cutOffAngle{*this, "cutOffAngle", 0.785398f};
    void traverse(V1State& state) override;
};

// ---- Cameras

template <V1Element::Type TYPE>
struct V1Camera : V1Property<V1Stack::CAMERA, TYPE> {
    // With these defaults the viewer stands at 0 0 1 and looks along negative z, so a
    // focalDistance of 5 puts the point looked at on 0 0 -4.
    V1SFVec3f position{*this, "position", {0, 0, 1}};
    V1SFRotation orientation{*this, "orientation", V1_NO_ROTATION};
    V1SFFloat focalDistance{*this, "focalDistance", 5};
};

struct V1OrthographicCamera final : V1Camera<V1Element::ORTHOGRAPHIC_CAMERA> {
    // A length, not an angle: 2 shows from 1 below the line of sight to 1 above it.
    V1SFFloat height{*this, "height", 2};
};

struct V1PerspectiveCamera final : V1Camera<V1Element::PERSPECTIVE_CAMERA> {
    V1SFFloat heightAngle{*this, "heightAngle", V1_DEFAULT_FIELD_OF_VIEW};
    V1SFFloat nearDistance{*this, "nearDistance"};
    V1SFFloat farDistance{*this, "farDistance"};
    void traverse(V1State& state) override;
};

// ---- Shapes

struct V1Sphere final : V1Node {
    V1SFFloat radius{*this, "radius", 1};
    void traverse(V1State& state) override;
};

struct V1Cylinder final : V1Node {
    // One bit for each part: SIDES and TOP make 3, and all three make the 7 of ALL.
    enum Part { SIDES = 1, TOP = 2, BOTTOM = 4, ALL = 7 };
    static constexpr V1EnumValue PARTS[] = {{"SIDES", SIDES}, {"TOP", TOP}, {"BOTTOM", BOTTOM}, {"ALL", ALL}};

    V1SFBitMask parts{*this, "parts", PARTS, ALL};
    V1SFFloat radius{*this, "radius", 1};
    V1SFFloat height{*this, "height", 2};
    void traverse(V1State& state) override;
};

struct V1Cone final : V1Node {
    // BOTTOM is 2 here but 4 in V1Cylinder, so a mask means nothing without its shape.
    enum Part { SIDES = 1, BOTTOM = 2, ALL = 3 };
    static constexpr V1EnumValue PARTS[] = {{"SIDES", SIDES}, {"BOTTOM", BOTTOM}, {"ALL", ALL}};

    V1SFBitMask parts{*this, "parts", PARTS, ALL};
    V1SFFloat bottomRadius{*this, "bottomRadius", 1};
    V1SFFloat height{*this, "height", 2};
    void traverse(V1State& state) override;
};

struct V1Cube final : V1Node {
    V1SFFloat width{*this, "width", 2};
    V1SFFloat height{*this, "height", 2};
    V1SFFloat depth{*this, "depth", 2};
    void traverse(V1State& state) override;
};

struct V1PointSet final : V1Node {
    V1SFLong startIndex{*this, "startIndex"};
    // Declared all the same, so that a file that gives it has a field to read it into.
    V1SFLong numPoints{*this, "numPoints", -1};  // not consulted
    void traverse(V1State& state) override;
};

struct V1IndexedShape : V1Node {
    // A negative index points at no entry, so -1 can end a face or a line: in a face set, 0 1 2 -1
    // 3 4 5 -1 holds two triangles.
    V1MFLong coordIndex{*this, "coordIndex", 0};
    V1MFLong materialIndex{*this, "materialIndex", -1};
    V1MFLong normalIndex{*this, "normalIndex", -1};
    V1MFLong textureCoordIndex{*this, "textureCoordIndex", -1};
};

struct V1IndexedFaceSet final : V1IndexedShape {
    void traverse(V1State& state) override;
};

struct V1IndexedLineSet final : V1IndexedShape {
    void traverse(V1State& state) override;
};

// ---- Nodes that are only read

struct V1AsciiText final : V1Node {
    static constexpr V1EnumValue JUSTIFICATION[] = {{"LEFT", 0}, {"CENTER", 1}, {"RIGHT", 2}};

    V1MFString string{*this, "string"};
    V1SFFloat spacing{*this, "spacing"};
    V1SFEnum justification{*this, "justification", JUSTIFICATION};
    V1MFFloat width{*this, "width"};
};

struct V1FontStyle final : V1Node {
    static constexpr V1EnumValue FAMILY[] = {{"SERIF", 0}, {"SANS", 1}, {"TYPEWRITER", 2}};
    // Powers of two, since a bit mask may combine them: BOLD and ITALIC make 6. FAMILY merely
    // counts, as one holds at a time.
    static constexpr V1EnumValue STYLE[] = {{"NONE", 1}, {"BOLD", 2}, {"ITALIC", 4}};

    V1SFFloat size{*this, "size"};
    V1SFEnum family{*this, "family", FAMILY};
    V1SFBitMask style{*this, "style", STYLE};
};

struct V1BackgroundColor final : V1Node {
    V1SFColor rgb{*this, "rgb", {1, 1, 1}};
};

struct V1Info final : V1Node {
    V1SFString string{*this, "string", "<Undefined info>"};
};

// Has no fields, but its place in the table of types lets an empty Callback be read, which would
// otherwise fail as an unknown class.
struct V1Callback final : V1Node {};

}  // namespace pelorin
