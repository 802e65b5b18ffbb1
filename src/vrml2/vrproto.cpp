/*
 * Builds up a type's interface and finds the exposed field to which an event name belongs.
 */
#include "vrml2/vrproto.h"

#include "vrml2/vrnode.h"

namespace pelorin {

VRProto::VRProto(IString typeName) : name(std::move(typeName)), body(std::make_unique<VRNodes>()) {}

VRProto::~VRProto() = default;

void VRProto::addDecl(std::unique_ptr<VRFieldDecl> decl) {
    std::unique_ptr<VRFieldDecl>& place = decls[decl->name];
    // Moved out first, since the assignment below would otherwise destroy the old declaration
    // together with its default.
    if (place) replacedDecls_.push_back(std::move(place));
    place = std::move(decl);
}

const VRFieldDecl* VRProto::findExposedDecl(std::string_view eventName) const {
    std::string_view fieldName = eventName;
    // "set_size" and "size_changed" both lead to "size"; a name with both prefix and suffix loses
    // only the prefix.
    if (fieldName.starts_with(SET_PREFIX)) {
        fieldName.remove_prefix(SET_PREFIX.size());
    } else if (fieldName.ends_with(CHANGED_SUFFIX)) {
        fieldName.remove_suffix(CHANGED_SUFFIX.size());
    } else {
        return nullptr;
    }
    const VRFieldDecl* decl = findDecl(fieldName);
    return decl && decl->kind == KIND_EXPOSED_FIELD ? decl : nullptr;
}

}  // namespace pelorin
