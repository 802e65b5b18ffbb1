#include "vrml2/vrproto.h"

#include "vrml2/vrnode.h"

namespace pelorin {

VRProto::VRProto(IString typeName) : name(std::move(typeName)), body(std::make_unique<VRNodes>()) {}

VRProto::~VRProto() = default;

void VRProto::addDecl(std::unique_ptr<VRFieldDecl> decl) {
    std::unique_ptr<VRFieldDecl>& place = decls[decl->name];
    if (place) replacedDecls_.push_back(std::move(place));
    place = std::move(decl);
}

}  // namespace pelorin
