/*
 * Looks up the cached normals by the node's address and empties the whole world's storage in one
 * call.
 */
#include "vrml1/registries.h"

namespace pelorin {

V1NormalCacheEntry& V1Registries::addV1NormalCacheEntry(const V1Node& node, V1NormalCacheEntry&& entry) {
    return v1NormalCache_.try_emplace(&node, std::move(entry)).first->second;
}

V1NormalCacheEntry* V1Registries::findV1NormalCacheEntry(const V1Node& node) {
    const auto found = v1NormalCache_.find(&node);
    return found == v1NormalCache_.end() ? nullptr : &found->second;
}

void V1Registries::releaseAll() {
    releaseV1Nodes();
    releaseV1Fields();
    // The keys are node addresses, which the nodes of a later world could be given again, so the
    // entries must go with the nodes.
    v1NormalCache_.clear();
    names = {};
}

}  // namespace pelorin
