// The one node class, and its containers. All of it is used under the GL lock only.
#pragma once

#include <memory>
#include <string_view>

#include "platform/runtime/collections.h"
#include "vrml2/ptr_array.h"
#include "vrml2/vrfield.h"
#include "vrml2/vrprocess.h"
#include "vrml2/vrproto.h"

namespace pelorin {

struct InstanceFrame;

// The fields of a node, in the order of their names.
class VRFields {
public:
    VRField* find(std::string_view name) const;
    // A field of that name that is there already stays. The result is whichever stays.
    VRField& add(std::unique_ptr<VRField> field);
    void clear() { destroyBackwards(fields_); }

    void write(int indent) const;
    void renderAll() const;

    size_t size() const { return fields_.size(); }
    VRField& operator[](size_t i) const { return *fields_[i]; }

private:
    LinkedSequence<std::unique_ptr<VRField>> fields_;
};

// Nodes in reading order.
class VRNodes {
public:
    VRNodes();
    ~VRNodes();

    // Also enters a bindable node or a sensor into its world's list.
    void add(std::unique_ptr<VRNode> node);

    void write(int indent) const;
    // Draws the world's first Viewpoint if it is here, then all nodes that are not bindable.
    void render();

    size_t size() const { return nodes_.size(); }
    bool empty() const { return nodes_.empty(); }
    VRNode& operator[](size_t i) const { return *nodes_[i]; }

private:
    void addViewpointIfWorldHasNone();
    void renderBoundViewpoint();

    LinkedSequence<std::unique_ptr<VRNode>> nodes_;
    bool hasBindables_ = false;
};

// A node of a type, or a USE that stands for whichever node of that name was drawn last.
class VRNode {
public:
    VRNode(VRNode* inScope, VRProto* type);
    // Destroys the nodes of its fields and types with it: one level of recursion for each level of nesting, which
    // reading keeps within MAX_NESTING_DEPTH.
    virtual ~VRNode();
    VRNode(const VRNode&) = delete;
    VRNode& operator=(const VRNode&) = delete;

    // Reads the body. After a failure the node keeps what was read.
    virtual bool parse(VRInput& input);
    // The debug dump, on standard output. It goes down through node fields as deep as reading nested them.
    virtual bool write(int indent) const;

    // Each calls the process of the type name, if there is one. Drawing and events go on into the type's body.
    virtual void render();
    void tick(VRTime now);
    void receiveEvent(VRField& dst, const VRField& src, VRTime time);

    // The field that holds the value, following USE and IS; null when the type declares none of that name. Without
    // `create` that may be a declaration's default, or null for an event that nobody has used. With `create` it is
    // always a field that may be written. The typed lookups below are what most callers want.
    VRField* getField(std::string_view name, bool create);

    // Null for the built-in library and for nodes within an interface's defaults.
    WorldState* getWorldState() const { return worldState_; }

    // The node itself, unless it is a USE whose name is known.
    VRNode& resolveUse();
    std::string_view typeName();
    // Makes this the node that a USE of its DEF name stands for.
    void registerDef();

    // Where one of that name is there already, it stays.
    void addField(std::unique_ptr<VRField> field) { fields.add(std::move(field)); }
    void addProto(std::unique_ptr<VRProto> type);
    void addRoute(std::unique_ptr<VRRoute> route);

    VRProto* const proto;  // null for a USE and for a scene
    VRFields fields;       // only those that the file gave or that somebody asked to create
    IString defName, useName;
    bool bindable = false;
    VRProcess* process = nullptr;
    std::unique_ptr<RenderData> renderData;

    VRNode* const scope;                      // the node or scene in which this one was read
    const VRProto* enclosingProto = nullptr;  // the PROTO in which it was written, whose interface its IS fields name
    VRNode* instance = nullptr;               // the instance of that PROTO for which it was last drawn or sent an event

    // What was declared directly inside this node. Most nodes have none of it.
    std::unique_ptr<KeySortedSet<std::unique_ptr<VRProto>>> protos;
    std::unique_ptr<VRRoutes> routes;
    VRPtrArray<VRNode> namedChildren;

protected:
    void setWorldState(WorldState* state) { worldState_ = state; }
    // Everything that the node owns; it leaves the world's lists as it goes.
    void destroyContent();

private:
    friend class VRNodes;

    VRProcess* getProcess();
    VRNode*& defNameEntry(const IString& name);
    const InstanceFrame* adoptCurrentInstance();
    VRField* getLocalField(std::string_view name, bool create);
    VRField* followIS(VRField& mapped, bool create);
    void renderTyped();
    void receiveEventAs(std::string_view name, VRField& dst, const VRField& src, VRTime time);
    void forwardToBody(std::string_view name, VRField& dst, const VRField& src, VRTime time);
    void leaveWorldLists();
    void tickInEachInstance(VRTime now);

    WorldState* worldState_;
    VRPtrArray<VRNode>* worldList_ = nullptr;  // the list of bindables or sensors that names this node
    bool isProtoInstance_ = false;             // in the world's protoInstances
    VRNode** defNameEntry_ = nullptr;          // in the world's defNames, for the DEF or USE name
    const InstanceFrame* drawnIn_ = nullptr;   // not null while the node is being drawn
    size_t liveIndex_;
};

// Null when the node has no such field, or has it with another type.
template <class Field>
const Field* findField(VRNode& node, std::string_view name) {
    return fieldCast<Field>(node.getField(name, false));
}

// The same for writing: the field is made if need be, and is never a shared default.
template <class Field>
Field* findOrCreateField(VRNode& node, std::string_view name) {
    return fieldCast<Field>(node.getField(name, true));
}

// The instance whose PROTO body is being drawn or is receiving an event; null outside bodies.
extern VRNode* currentProtoInstance;
// Where the last PROTO of the file being read was declared. Type names are looked up from there first.
extern VRNode* currentProtoScope;

// Every node that exists, in no particular order.
extern VRPtrArray<VRNode> liveNodes;
void initLiveNodes();
void termLiveNodes();
// Sets the pointer to null unless it is that of a node that exists.
void isLiveNode(VRNode*& node);

// Allows the next walk over a world its full number of visits.
void beginWalk(const WorldState& state);

}  // namespace pelorin
