#include "vrml2/node_fields.h"

#include "vrml2/dump.h"
#include "vrml2/reader.h"

namespace pelorin {

bool VRSFNode::read(VRInput& input) {
    const bool isNull = input.accept("NULL");
    node = isNull ? nullptr : readNode(input, owner);
    return isNull || node;
}

bool VRSFNode::write(int indent) const {
    std::ostream& out = dumpAt(indent);
    if (decl) out << name() << std::endl;
    if (node) node->write(indent + 1);
    return true;
}

void VRSFNode::render() const {
    if (node) node->render();
}

// A ROUTE among the nodes, which exported worlds often have, counts as one written beside the list. A node of an
// unknown type is passed over with its body, and the list goes on.
bool VRMFNode::readElement(VRInput& input) {
    if (input.accept("NULL")) return true;
    if (input.token() == "ROUTE") {
        std::unique_ptr<VRRoute> route = readRoute(input);
        if (route && owner) owner->addRoute(std::move(route));
        return true;
    }

    std::unique_ptr<VRNode> node = readNode(input, owner);
    if (!node && skipUnknownNode(input)) return true;
    append() = node.get();
    if (!node) return false;
    nodes->add(std::move(node));
    return true;
}

bool VRMFNode::write(int indent) const {
    dumpAt(indent) << name() << " [" << std::endl;
    nodes->write(indent + 1);
    dumpAt(indent) << ']' << std::endl;
    return true;
}

}  // namespace pelorin
