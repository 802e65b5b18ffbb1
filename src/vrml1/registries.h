#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "math/index_list.h"
#include "platform/runtime/collections.h"
#include "vrml1/node.h"

namespace pelorin {

// What is worked out once for a face or line set. At most one of the two lists of normals is filled, and only when the
// file gives none that fit.
struct V1NormalCacheEntry {
    IndexScan scan;
    size_t segmentCount = 0;
    std::vector<Float3> faceNormals;
    std::vector<Float3> vertexNormals;  // one per corner
};

// Owns everything that one world is made of. Nothing is deleted along the graph, so sharing and depth don't matter.
class V1Registries {
public:
    template <class Node>
    Node& registerV1Node(std::unique_ptr<Node> node) {
        Node& registered = *node;
        v1NodeRegistry_.push_back(std::move(node));
        return registered;
    }
    size_t nodeCount() const { return v1NodeRegistry_.size(); }

    // For the fields that nodes of unknown type declare.
    void registerV1Field(std::unique_ptr<V1Field> field) { v1FieldRegistry_.push_back(std::move(field)); }

    // An entry that the node already has is kept, and is the answer.
    V1NormalCacheEntry& addV1NormalCacheEntry(const V1Node& node, V1NormalCacheEntry&& entry);
    V1NormalCacheEntry* findV1NormalCacheEntry(const V1Node& node);

    void releaseAll();

    V1NameTable names;

private:
    void releaseV1Nodes() { v1NodeRegistry_.clear(); }
    void releaseV1Fields() { v1FieldRegistry_.clear(); }

    LinkedSequence<std::unique_ptr<V1Node>> v1NodeRegistry_;
    LinkedSequence<std::unique_ptr<V1Field>> v1FieldRegistry_;
    std::unordered_map<const V1Node*, V1NormalCacheEntry> v1NormalCache_;
};

}  // namespace pelorin
