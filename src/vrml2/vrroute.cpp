/*
 * Turns ROUTE statements into links between fields, in two stages. Reading only stores both ends
 * as text, because the nodes that they name may not be there yet. Resolving then indexes the
 * world's named nodes by DEF name, splits each end at its first dot, and adds the destination
 * fields to the source field. An end that leads to no field is passed over without a message.
 */
#include "vrml2/vrroute.h"

#include <bit>

#include "vrml2/dump.h"
#include "vrml2/vrinput.h"
#include "vrml2/vrnode.h"
#include "vrml2/world_state.h"

namespace pelorin {
namespace {

// The named nodes of a world by their names. A hash table in two flat arrays, since it is built anew for every file.
class NameIndex {
public:
    // Twice as many buckets as nodes, rounded up to the power of two that the mask in bucketOf
    // needs: 3 nodes get 8 buckets, and an empty list still gets 1.
    explicit NameIndex(const VRPtrArray<VRNode>& nodes)
        : nodes_(nodes), firstInBucket_(std::bit_ceil(2 * nodes.size()), NONE), entries_(nodes.size()) {
        // Each entry goes to the head of its chain, so filling from the last node to the first
        // leaves the chains in reading order.
        for (uint32_t i = nodes.size(); i-- > 0;) {
            const uint32_t hash = hashOf(nodes[i]->defName);
            entries_[i] = {hash, std::exchange(firstInBucket_[bucketOf(hash)], i)};
        }
    }

    // In reading order, until `visit` answers false.
    template <class Visit>
    void forEachNamed(std::string_view name, Visit visit) const {
        const uint32_t hash = hashOf(name);
        for (uint32_t i = firstInBucket_[bucketOf(hash)]; i != NONE; i = entries_[i].next) {
            if (entries_[i].hash == hash && nodes_[i]->defName == name && !visit(*nodes_[i])) return;
        }
    }

private:
    static constexpr uint32_t NONE = UINT32_MAX;
    struct Entry {
        uint32_t hash, next;
    };

    static uint32_t hashOf(std::string_view name) { return std::hash<std::string_view>()(name); }
    size_t bucketOf(uint32_t hash) const { return hash & (firstInBucket_.size() - 1); }

    // Referenced, not copied: the indices in the chains hold only while this list stays unchanged.
    const VRPtrArray<VRNode>& nodes_;
    std::vector<uint32_t> firstInBucket_;
    std::vector<Entry> entries_;
};

struct RouteEnd {
    // "A.b.c" splits into "A" and "b.c"; without a dot the whole text is the node and the event
    // stays empty. The node is a view into the route's own text.
    explicit RouteEnd(std::string_view text) : node(text.substr(0, text.find('.'))) {
        if (node.size() < text.size()) event = text.substr(node.size() + 1);
    }

    std::string_view node;
    IString event;
};

// An exposed field answers to its name with or without "_changed".
VRField* findEventOut(VRNode& node, IString name) {
    // For "pos" the tries are "pos", then "pos_changed"; for "pos_changed" they are that name,
    // then "pos", then the first again.
    if (VRField* field = node.getField(name, true)) return field;
    if (const size_t suffix = name.rfind(CHANGED_SUFFIX); suffix != IString::npos) {
        name.erase(suffix);
        if (VRField* field = node.getField(name, true)) return field;
    }
    return node.getField(name.append(CHANGED_SUFFIX), true);
}

// Likewise with or without "set_". The name stays as it was last tried.
VRField* findEventIn(VRNode& node, IString& name) {
    // Stripped on each call, so a name that one destination left as "set_pos" is again tried as
    // "pos" first on the next.
    if (name.starts_with(SET_PREFIX)) name.erase(0, SET_PREFIX.size());
    if (VRField* field = node.getField(name, true)) return field;
    return node.getField(name.insert(0, SET_PREFIX), true);
}

// From the first node of the source's name to all nodes of the destination's.
void resolveRoute(const VRRoute& route, const NameIndex& index) {
    RouteEnd from(route.from), to(route.to);
    VRField* source = nullptr;
    index.forEachNamed(from.node, [&](VRNode& node) {
        source = findEventOut(node, from.event);
        // Ends the search at the first node of that name, even when it has no such event.
        return false;
    });
    if (!source) return;

    index.forEachNamed(to.node, [&](VRNode& node) {
        if (VRField* destination = findEventIn(node, to.event)) source->addDestination(*destination);
        return true;
    });
}

}  // namespace

bool VRRoute::read(VRInput& input) {
    return input.readName(from) && input.accept("TO") && input.readName(to);
}

void VRRoute::write(int indent) const {
    dumpAt(indent) << "ROUTE " << from << " TO " << to << std::endl;
}

bool VRRoute::setState(int32_t newState) {
    state = newState;
    return true;
}

void VRRoutes::write(int indent) const {
    dumpAt(0) << "VRNodes number of elements -> " << size() << std::endl;
    for (const auto& route : *this) route->write(indent);
}

bool VRRoutes::setState(int32_t newState) {
    return std::all_of(begin(), end(), [&](const auto& route) { return route->setState(newState); });
}

std::unique_ptr<VRRoute> readRoute(VRInput& input) {
    if (!input.accept("ROUTE")) return nullptr;
    auto route = std::make_unique<VRRoute>();
    return route->read(input) ? std::move(route) : nullptr;
}

void resolveRoutes(WorldState& state) {
    if (state.routes.empty()) return;
    const NameIndex index(state.namedNodes);
    for (const VRRoute* route : state.routes) resolveRoute(*route, index);
}

}  // namespace pelorin
