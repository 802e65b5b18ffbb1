// The scene model knows what no node type does. That lives in processes, which the renderer registers at start-up.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "vrml2/value_types.h"

namespace pelorin {

class VRField;
class VRNode;

// What a process keeps for one node between calls. The node owns it.
class RenderData {
public:
    virtual ~RenderData() = default;

    // Looks up the node's fields and keeps pointers to them.
    virtual void bind(VRNode& /*node*/) {}
};

// The behaviour of all nodes of one type name, in all worlds. It has no state of its own.
class VRProcess {
public:
    explicit VRProcess(IString typeName) : name(std::move(typeName)) {}
    virtual ~VRProcess() = default;

    virtual void render(VRNode& node) = 0;
    // The two fields are of one class. By default the value is stored and sent on.
    virtual void receiveEvent(VRNode& node, VRField& dst, const VRField& src, VRTime time);
    virtual void tick(VRNode& /*node*/, VRTime /*now*/) {}

    const IString name;
};

// A name that is taken keeps its process, and a message says so.
void registerProcess(std::unique_ptr<VRProcess> process);
VRProcess* findProcess(std::string_view name);
// At shut-down, when no node is left.
void clearProcessRegistry();

}  // namespace pelorin
