/*
 * Finds a field's default through the shared prototype library, giving null as soon as the
 * library, the type or the declaration is lacking.
 */
#include "render/opengl_process.h"

#include "vrml2/vrscene.h"

namespace pelorin {

const VRField* standardDefault(VRNode& node, std::string_view name) {
    const VRProto* type = protoLibrary->protos ? lookUp(*protoLibrary->protos, node.typeName()) : nullptr;
    const VRFieldDecl* decl = type ? type->findDecl(name) : nullptr;
    return decl ? decl->defaultValue.get() : nullptr;
}

}  // namespace pelorin
