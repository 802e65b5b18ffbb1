// The grammar of nodes. Each error is posted where it is found, and fails every node around it.
#include "vrml1/reader.h"

#include "platform/runtime/scoped.h"
#include "vrml1/diagnostics.h"
#include "vrml1/input_limits.h"
#include "vrml1/nodes.h"
#include "vrml1/registries.h"

namespace pelorin {
namespace {

constexpr std::string_view FIELDS_KEYWORD = "fields";

bool expect(V1Input& in, char expected) {
    char c = 0;
    if (!in.read(c)) return V1ReadError::post(in, "Expected '%c'; got EOF", expected);
    return c == expected || V1ReadError::post(in, "Expected '%c'; got '%c'", expected, c);
}

// What follows the word DEF.
bool readDefinition(V1Input& in, V1Name& defName, V1Name& typeName) {
    // Where no identifier starts, a read succeeds with an empty name, so success and emptiness are
    // tested apart: "DEF X {" reads X, then an empty type, and is refused as an invalid
    // definition.
    const bool complete = in.read(defName, false) && in.read(typeName, true);
    if (!complete) V1ReadError::post(in, "Premature end of file after DEF");
    if (defName.isEmpty()) V1ReadError::post(in, "No name given after DEF");
    if (typeName.isEmpty()) V1ReadError::post(in, "Invalid definition of %s", defName.characters());
    return complete && !defName.isEmpty() && !typeName.isEmpty();
}

// A type that is not built in is accepted when its body begins by declaring its fields.
std::unique_ptr<V1Node> createUnknownNode(V1Input& in, V1Name typeName) {
    if (V1String word; !in.read(word) || word != FIELDS_KEYWORD) return nullptr;
    // V1Node::readInstance looks for the word again before it reads the declarations.
    in.putBack(FIELDS_KEYWORD);
    auto node = std::make_unique<V1UnknownNode>();
    node->setClassName(typeName.text());
    return node;
}

bool hasRoomForNode(const V1Input& in) {
    // Nodes are read by recursion, so the depth has to be bounded: with 1000 nodes open, the next
    // is refused.
    if (in.nesting >= MAX_V1_NESTING) return V1ReadError::post(in, "Nodes nested more than %d deep", MAX_V1_NESTING);
    if (in.registries().nodeCount() >= MAX_V1_NODES) return V1ReadError::post(in, "More than %zu nodes", MAX_V1_NODES);
    return true;
}

}  // namespace

bool V1Reader::read(V1Input& in, V1Node*& root) {
    V1Group& group = in.registries().registerV1Node(std::make_unique<V1Group>());
    const bool succeeded = group.readChildren(in);
    // Done after a failure too, so the top-level nodes completed before the error are kept. Input
    // without a node leaves root alone.
    if (!group.getChildren().empty()) {
        root = &group;
    } else if (char c = 0; succeeded && in.get(c)) {
        return V1ReadError::post(in, "Extra characters ('%c') found in input", c);
    }
    return succeeded;
}

bool V1Node::read(V1Input& in, V1Node*& node) {
    node = nullptr;
    V1Name word;
    if (!in.read(word, true)) return false;
    // A closing brace starts no identifier, so it gives the null node that ends a list of
    // children, and stays in the input for readNamedNode to take.
    if (word.isEmpty() || word == "NULL") return true;
    return word == "USE" ? readReference(in, node) : readNamedNode(in, word, node);
}

bool V1Node::readReference(V1Input& in, V1Node*& node) {
    V1Name name;
    if (!in.read(name, false)) return V1ReadError::post(in, "Premature end of file after USE");
    V1Node* const found = in.findReference(name);
    if (!found) return V1ReadError::post(in, "Unknown reference \"%s\"", name.characters());
    // Reached by "DEF A Group { USE A }", which would put the node among its own descendants and
    // make a traversal of them endless.
    if (found->isBeingRead_)
        return V1ReadError::post(in, "\"%s\" is used inside its own definition", name.characters());
    node = found;
    return true;
}

bool V1Node::readNamedNode(V1Input& in, V1Name word, V1Node*& node) {
    V1Name defName, typeName;
    if (word != "DEF") {
        typeName = word;
    } else if (!readDefinition(in, defName, typeName)) {
        return false;
    }
    if (!expect(in, '{')) return false;
    if (readNode(in, typeName, defName, node)) return expect(in, '}');
    // The opening brace has been taken, so the rest of the body goes too. As the failure passes
    // outwards, each enclosing node skips to its own brace in turn.
    in.skipToClosingBrace();
    return false;
}

bool V1Node::readNode(V1Input& in, V1Name typeName, V1Name defName, V1Node*& node) {
    node = hasRoomForNode(in) ? createInstance(in, typeName) : nullptr;
    if (!node) return false;
    // Has to precede readInstance, so that a USE within the body finds this node, not an earlier
    // one of the same name.
    if (!defName.isEmpty()) in.addReference(defName, *node);

    const ScopedValue deeper(in.nesting, in.nesting + 1);
    const ScopedValue beingRead(node->isBeingRead_, true);
    return node->readInstance(in);
}

V1Node* V1Node::createInstance(V1Input& in, V1Name typeName) {
    auto node = createInstanceFromName(typeName);
    if (!node) node = createUnknownNode(in, typeName);
    // The registries take the node before its body is read, so one that fails later still has an
    // owner.
    if (node) return &in.registries().registerV1Node(std::move(node));
    V1ReadError::post(in, "Unknown class \"%s\"", typeName.characters());
    return nullptr;
}

bool V1Node::readInstance(V1Input& in) {
    if (const V1Name word = in.readIdentifier(); word != FIELDS_KEYWORD) {
        // The word may be the name of the first field, which fieldData_ has yet to see. An empty
        // one puts nothing back.
        in.putBack(word.text());
    } else if (!fieldData_.readFieldTypes(in, *this)) {
        return V1ReadError::post(in, "Bad field specifications for node");
    }
    return fieldData_.read(in, false);
}

// A word that names no field is the type of the first child.
bool V1Group::readInstance(V1Input& in) {
    const bool fieldsRead = isBuiltIn() ? getFieldData().read(in, false) : V1Node::readInstance(in);
    return fieldsRead && readChildren(in);
}

bool V1Group::readChildren(V1Input& in) {
    for (V1Node* child = nullptr; read(in, child); children_.push_back(child)) {
        // Null means the end only after a successful read; a child that failed is not added.
        if (!child) return true;
    }
    return false;
}

// The image of a named file would replace the one given in place, though no such file is ever fetched.
bool V1Texture2::readInstance(V1Input& in) {
    const bool succeeded = V1Node::readInstance(in);
    // Waits until the fields have been read, as filename may come after image.
    if (!filename.isDefault()) image.markDefault();
    return succeeded;
}

void V1Node::setName(V1NameTable& names, V1Name name) {
    V1String valid;
    // "3+x" becomes "_3_x". Different names can come out alike: "a+b" and "a{b" both give "a_b".
    if (!name.isEmpty() && !V1Name::isNodeNameStartChar(name.text().front())) valid += '_';
    for (const char c : name.text()) valid += V1Name::isNodeNameChar(c) ? c : '_';
    name_ = V1Name(names.insert(valid));
}

}  // namespace pelorin
