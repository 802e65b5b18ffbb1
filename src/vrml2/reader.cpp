#include "vrml2/reader.h"

#include <iostream>
#include <optional>

#include "platform/runtime/scoped.h"
#include "vrml2/extern_proto.h"
#include "vrml2/field_types.h"
#include "vrml2/limits.h"
#include "vrml2/value_fields.h"
#include "vrml2/vrscene.h"

namespace pelorin {
namespace {

VRNode* sceneBeingRead = nullptr;
const VRProto* protoBeingRead = nullptr;

// The scene comes last for the nodes within an interface's defaults, whose scopes lead nowhere.
VRProto* findTypeOfNode(VRNode* scope, std::string_view name) {
    for (VRNode* start : {currentProtoScope, scope, sceneBeingRead}) {
        if (VRProto* type = findProto(start, name)) return type;
    }
    return nullptr;
}

bool isAtProto(const VRInput& input) {
    return input.token() == "PROTO" || input.token() == "EXTERNPROTO";
}

void readProtoInto(VRInput& input, VRNode& scope) {
    if (auto type = readProto(input, scope)) scope.addProto(std::move(type));
}

std::unique_ptr<VRNode> makeNode(VRNode* scope, VRProto* type) {
    auto node = std::make_unique<VRNode>(scope, type);
    node->enclosingProto = protoBeingRead;
    return node;
}

// Where the mapping leads nowhere, the field is left with the value it has here: one given before, or the default.
void readMapping(VRInput& input, VRNode& node, const VRFieldDecl& decl) {
    VRField* field = node.fields.find(decl.name);
    if (!field) field = node.getField(decl.name, true);
    if (!field) return;
    field->mayChange = false;
    input.readName(field->isName);
}

// A field that is given twice keeps its first value.
void readValue(VRInput& input, VRNode& node, const VRFieldDecl& decl) {
    std::unique_ptr<VRField> field = createField(decl.typeName);
    if (!field) return;
    field->decl = &decl;
    field->owner = &node;
    field->read(input);
    node.addField(std::move(field));
}

// One field given a value or mapped by IS; false at a name that the type does not declare. An event of an exposed field
// may be mapped by its own name, which maps the field.
bool readField(VRInput& input, VRNode& node) {
    const VRFieldDecl* decl = node.proto->findDecl(input.token());
    const VRFieldDecl* exposed = decl ? nullptr : node.proto->findExposedDecl(input.token());
    if (!decl && !exposed) return false;
    input.next();
    if (input.accept("IS")) {
        readMapping(input, node, decl ? *decl : *exposed);
        return true;
    }
    // An event has no value to be given.
    if (!decl) return false;
    readValue(input, node, *decl);
    return true;
}

// Up to the closing brace; false at a name that the type does not declare.
bool readBodyItems(VRInput& input, VRNode& node) {
    while (input.token() != "}") {
        if (isAtProto(input)) readProtoInto(input, node);
        if (input.token() == "ROUTE") {
            if (auto route = readRoute(input)) node.addRoute(std::move(route));
            continue;
        }
        if (!readField(input, node)) return false;
    }
    return true;
}

bool readBody(VRInput& input, VRNode& node) {
    if (!input.accept("{")) return false;
    const Descent descent(nestingDepth);
    const bool understood = descent && readBodyItems(input, node);
    return input.skipBlock() && understood;
}

std::optional<VRFieldKind> kindNamed(std::string_view keyword) {
    if (keyword == "eventIn") return KIND_EVENT_IN;
    if (keyword == "eventOut") return KIND_EVENT_OUT;
    if (keyword == "field") return KIND_FIELD;
    if (keyword == "exposedField") return KIND_EXPOSED_FIELD;
    return std::nullopt;
}

// Up to the closing bracket; false at anything that is no declaration.
bool readDeclarations(VRInput& input, VRProto& type, bool readValues) {
    while (input.token() != "]") {
        const auto kind = kindNamed(input.token());
        if (!kind) return false;
        if (auto decl = readFieldDecl(input, *kind, readValues)) type.addDecl(std::move(decl));
    }
    return true;
}

struct Statement {
    std::unique_ptr<VRNode> node;
    std::unique_ptr<VRRoute> route;
};

// One statement of a file or of a PROTO body; anything else loses one token. A type goes straight into the scope.
Statement readStatement(VRInput& input, VRNode& scope) {
    Statement statement;
    if (isAtProto(input)) {
        readProtoInto(input, scope);
    } else if (input.token() == "ROUTE") {
        statement.route = readRoute(input);
    } else {
        statement.node = readNode(input, &scope);
        if (!statement.node) input.next();
    }
    return statement;
}

// Up to the closing brace.
void readProtoBody(VRInput& input, VRProto& type) {
    while (input.hasToken() && input.token() != "}") {
        Statement statement = readStatement(input, *type.scope);
        if (statement.node) type.body->add(std::move(statement.node));
        if (statement.route) type.routes.push_back(std::move(statement.route));
    }
}

}  // namespace

std::unique_ptr<VRNode> readNode(VRInput& input, VRNode* scope) {
    IString defName;
    if (input.accept("DEF")) input.readName(defName);

    if (input.accept("USE")) {
        auto use = makeNode(scope, nullptr);
        input.readName(use->useName);
        return use;
    }

    VRProto* type = findTypeOfNode(scope, input.token());
    if (!type) return nullptr;
    input.next();

    auto node = makeNode(scope, type);
    node->defName = std::move(defName);
    node->parse(input);
    return node;
}

bool skipUnknownNode(VRInput& input) {
    const std::string_view name = input.token();
    if (name.empty() || name == "{" || name == "}" || name == "[" || name == "]") return false;
    std::cerr << std::to_string(input.lineNumber()) << " Unknown node type skipped: " << name << std::endl;
    input.next();
    return !input.accept("{") || input.skipBlock();
}

bool VRNode::parse(VRInput& input) {
    const bool complete = proto && readBody(input, *this);
    if (!defName.empty()) {
        if (worldState_) worldState_->namedNodes.push_back(this);
        if (scope) scope->namedChildren.push_back(this);
    }
    return complete;
}

std::unique_ptr<VRProto> readProto(VRInput& input, VRNode& scope) {
    const bool isExternal = input.accept("EXTERNPROTO");
    IString name;
    if (!(isExternal || input.accept("PROTO")) || !input.readName(name)) return nullptr;

    auto type = std::make_unique<VRProto>(std::move(name));
    currentProtoScope = type->scope = &scope;
    if (!type->read(input, !isExternal)) return nullptr;

    if (isExternal) {
        VRMFString urls;
        urls.owner = &scope;  // whose file gives the folder that its relative URLs are tried in first
        urls.read(input);
        fetchExternProto(*type, urls);
    }
    return type;
}

bool VRProto::read(VRInput& input, bool readValues) {
    const ScopedValue reading(protoBeingRead, this);
    const Descent descent(nestingDepth);
    bool ok = static_cast<bool>(descent);

    if (input.accept("[")) {
        ok = ok && readDeclarations(input, *this, readValues);
        ok = input.skipBlock() && ok;
    }
    if (input.accept("{")) {
        if (descent) readProtoBody(input, *this);
        ok = input.skipBlock() && ok;
    }
    return ok;
}

std::unique_ptr<VRFieldDecl> readFieldDecl(VRInput& input, VRFieldKind kind, bool readValues) {
    input.next();
    IString typeName, name;
    if (!input.readName(typeName) || !input.readName(name)) return nullptr;

    auto decl = std::make_unique<VRFieldDecl>(std::move(name), kind, std::move(typeName));
    if (readValues && (kind == KIND_FIELD || kind == KIND_EXPOSED_FIELD)) {
        decl->defaultValue = createField(decl->typeName);
    }
    if (decl->defaultValue) {
        decl->defaultValue->isDefault = true;
        decl->defaultValue->read(input);
    }
    return decl;
}

bool VRScene::parse(VRInput& input) {
    // No file sees the types of another, which may be freed before it.
    const ScopedValue reading(sceneBeingRead, this);
    const ScopedValue ownTypesOnly(currentProtoScope, this);
    externProtoFiles.refill(MAX_EXTERNPROTO_FILES);

    while (input.hasToken()) {
        Statement statement = readStatement(input, *this);
        if (statement.node) addNode(std::move(statement.node));
        if (statement.route) addRoute(std::move(statement.route));
    }
    // A scene without nodes is about to be discarded, and links between fields can't be taken back.
    if (getWorldState() && topNodes) resolveRoutes(*getWorldState());
    return true;
}

VRProto* findProto(VRNode* scope, std::string_view name) {
    VRNode* node = scope;
    for (int step = 0; node && step <= MAX_SCOPE_STEPS; ++step) {
        if (VRProto* type = node->protos ? lookUp(*node->protos, name) : nullptr) return type;

        VRNode* outer = node->scope ? node->scope : node->instance;
        if (!outer && currentProtoInstance != node) outer = currentProtoInstance;
        node = outer;
    }
    return nullptr;
}

}  // namespace pelorin
