// Turns tokens into nodes and node types. The reader is forgiving: it skips what it does not understand, and keeps what
// it had read of a node that goes wrong. Each function starts at the current token and stops behind what it read.
#pragma once

#include <memory>
#include <string_view>

#include "vrml2/vrinput.h"
#include "vrml2/vrnode.h"

namespace pelorin {

// The search for a type goes outwards at most so many times.
inline constexpr int MAX_SCOPE_STEPS = 200;

// Null when the type name is not declared; that name is then not consumed.
std::unique_ptr<VRNode> readNode(VRInput& input, VRNode* scope);

// Where readNode found no type: goes past the name and the body that follows it, and says so on standard error. False
// when no name stands here, at a bracket, a brace or the end of the text.
bool skipUnknownNode(VRInput& input);

// Null when no PROTO or EXTERNPROTO stands here, or when it can't be read.
std::unique_ptr<VRProto> readProto(VRInput& input, VRNode& scope);

// Starts at the keyword that gave the kind.
std::unique_ptr<VRFieldDecl> readFieldDecl(VRInput& input, VRFieldKind kind, bool readValues);

// The type of that name which is visible from the scope, or null.
VRProto* findProto(VRNode* scope, std::string_view name);

}  // namespace pelorin
