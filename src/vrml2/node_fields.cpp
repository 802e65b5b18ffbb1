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

bool VRMFNode::readElement(VRInput& input) {
    if (input.accept("NULL")) return true;

    std::unique_ptr<VRNode> node = readNode(input, owner);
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
