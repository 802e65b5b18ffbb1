#pragma once

#include <memory>
#include <string_view>

#include "render/frame.h"
#include "vrml2/node_fields.h"

namespace pelorin {

// The base of every process, and all there is to the types that do nothing.
//
// A world may declare a PROTO under a standard type's name, with any interface. So no process takes it for granted that
// a node has a field, or has it with the usual type.
//
// A process that renders other nodes, those below a group, a Shape's parts or an inline world, does so through
// VRNode::render. That ends a descent at MAX_DRAW_DEPTH nodes, and a walk after MAX_REPEATED_VISITS visits more than
// there are nodes, so the renders recurse no deeper than that.
class OpenGLProcess : public VRProcess {
public:
    using VRProcess::VRProcess;

    void render(VRNode& /*node*/) override {}
    virtual std::unique_ptr<RenderData> newRenderData() const { return std::make_unique<RenderData>(); }

    // The node's data, made on first use. `Data` is the class that newRenderData makes, or a base of it.
    template <class Data = RenderData>
    Data& getRenderData(VRNode& node) const {
        const bool isNew = !node.renderData;
        if (isNew) node.renderData = newRenderData();
        // Body nodes are shared by all instances of a PROTO, so the pointers go stale between them.
        if (isNew || currentProtoInstance) node.renderData->bind(node);
        return static_cast<Data&>(*node.renderData);
    }
};

// A process that keeps a `Data` for each node.
template <class Data, class Base = OpenGLProcess>
class ProcessWith : public Base {
public:
    using Base::Base;

    std::unique_ptr<RenderData> newRenderData() const override { return std::make_unique<Data>(); }

protected:
    Data& dataOf(VRNode& node) const { return this->template getRenderData<Data>(node); }
};

// A process whose whole behaviour is its render. Each such type has a `Kind` of its own, and defines that render.
template <class Kind, class Data = RenderData>
class DrawingProcess final : public ProcessWith<Data> {
public:
    using ProcessWith<Data>::ProcessWith;

    void render(VRNode& node) override;
};

// The default of that field in the standard type of the node's type name; null when there is none.
const VRField* standardDefault(VRNode& node, std::string_view name);

// For reading. Where the node has no such field of this class, the standard type's default stands in.
template <class Field>
const Field& fieldOf(VRNode& node, std::string_view name) {
    static const Field BLANK;
    const Field* field = findField<Field>(node, name);
    if (!field) field = fieldCast<Field>(standardDefault(node, name));
    return field ? *field : BLANK;
}

// Points `field` at the node's field of its class, as fieldOf finds it.
template <class Field>
void bindField(const Field*& field, VRNode& node, std::string_view name) {
    field = &fieldOf<Field>(node, name);
}

// Null when the node leaves the field at its type's default. What comes through IS counts as given.
template <class Field>
const Field* givenField(VRNode& node, std::string_view name) {
    return node.fields.find(name) ? findField<Field>(node, name) : nullptr;
}

}  // namespace pelorin
