#pragma once

#include <memory>
#include <string_view>

#include "platform/runtime/collections.h"
#include "vrml2/vrfield.h"
#include "vrml2/vrroute.h"

namespace pelorin {

class VRNodes;

// An exposedField NAME also answers to the names of its two events, set_NAME and NAME_changed.
inline constexpr std::string_view SET_PREFIX = "set_";
inline constexpr std::string_view CHANGED_SUFFIX = "_changed";

enum VRFieldKind : uint8_t { KIND_EVENT_IN, KIND_EVENT_OUT, KIND_FIELD, KIND_EXPOSED_FIELD };

// One entry of a type's interface.
struct VRFieldDecl {
    explicit VRFieldDecl(IString fieldName, VRFieldKind fieldKind = KIND_FIELD, IString fieldTypeName = {})
        : name(std::move(fieldName)), kind(fieldKind), typeName(std::move(fieldTypeName)) {}

    IString name;
    VRFieldKind kind;
    IString typeName;
    std::unique_ptr<VRField> defaultValue;  // events have none, nor have the fields of an unfetched EXTERNPROTO
};

// A node type. The standard types are PROTOs with empty bodies; the body of any other is shared by all its instances.
class VRProto {
public:
    explicit VRProto(IString typeName);
    ~VRProto();

    // Reads an interface and, if one follows, a body, on top of what is there.
    bool read(VRInput& input, bool readValues);

    // Replaces a declaration of the same name.
    void addDecl(std::unique_ptr<VRFieldDecl> decl);
    const VRFieldDecl* findDecl(std::string_view fieldName) const { return lookUp(decls, fieldName); }
    // The exposedField whose event this is; null for any other name.
    const VRFieldDecl* findExposedDecl(std::string_view eventName) const;

    const IString name;
    VRNode* scope = nullptr;  // where it was declared; the body is read in this scope too
    KeySortedSet<std::unique_ptr<VRFieldDecl>> decls;
    VRRoutes routes;  // kept, but never resolved
    const std::unique_ptr<VRNodes> body;

private:
    // A default may hold a node that declares a type, which later nodes use; so it has to stay.
    LinkedSequence<std::unique_ptr<VRFieldDecl>> replacedDecls_;
};

}  // namespace pelorin
