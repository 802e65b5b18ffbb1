// The bases of all VRML 1.0 nodes. A node may have many parents, so nodes belong to their world's registries.
#pragma once

#include <memory>

#include "vrml1/field_data.h"

namespace pelorin {

class V1State;

class V1Node {
public:
    V1Node() = default;
    virtual ~V1Node() = default;
    V1Node(const V1Node&) = delete;
    V1Node& operator=(const V1Node&) = delete;

    // Null when no built-in type has that name.
    static std::unique_ptr<V1Node> createInstanceFromName(V1Name typeName);

    // One node or USE. Where neither starts, and for NULL, it succeeds with a null node. A group's children are read
    // through this again, to MAX_V1_NESTING nodes deep.
    static bool read(V1Input& in, V1Node*& node);

    // Draws the node, or leaves its mark on the state. Go through V1State::visit, which keeps the limits.
    virtual void traverse(V1State& /*state*/) {}

    virtual bool isBuiltIn() const { return true; }
    V1FieldData& getFieldData() { return fieldData_; }

    // Puts "_" for whatever a node's name may not hold.
    void setName(V1NameTable& names, V1Name name);
    V1Name getName() const { return name_; }

protected:
    // What stands between the braces.
    virtual bool readInstance(V1Input& in);

private:
    static bool readReference(V1Input& in, V1Node*& node);
    static bool readNamedNode(V1Input& in, V1Name word, V1Node*& node);
    static bool readNode(V1Input& in, V1Name typeName, V1Name defName, V1Node*& node);
    static V1Node* createInstance(V1Input& in, V1Name typeName);

    V1FieldData fieldData_;
    V1Name name_;
    bool isBeingRead_ = false;
};

using V1ChildList = V1PList<V1Node>;

class V1Group : public V1Node {
public:
    void traverse(V1State& state) override;

    const V1ChildList& getChildren() const { return children_; }
    bool readChildren(V1Input& in);

protected:
    bool readInstance(V1Input& in) override;

private:
    V1ChildList children_;
};

}  // namespace pelorin
