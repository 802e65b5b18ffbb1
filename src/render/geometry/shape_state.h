// What geometry repairs and generates is kept beside the scene and never written into it: any field or data node may
// also belong to another shape, through USE or IS, or be a declaration's default.
#pragma once

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "vrml2/node_fields.h"

namespace pelorin {

// Roughly how many values one node keeps for all its variants. Further variants are worked out at every draw.
inline constexpr size_t MAX_VARIANT_VALUES = 1 << 22;

template <class Field>
std::span<const typename Field::Element> valuesOf(const Field* list) {
    return list ? list->values() : std::span<const typename Field::Element>();
}

template <class Field>
uint64_t revisionOf(const Field* list) {
    return list ? list->revision() : 0;
}

// One shape's replacement for the values of a list, which may be missing. It holds until an event writes the list.
template <class Field>
class Overlay {
public:
    using Element = typename Field::Element;

    bool covers(const Field* list) const { return replacedAt_ == revisionOf(list); }
    std::span<const Element> over(const Field* list) const { return covers(list) ? values_ : valuesOf(list); }

    void replace(const Field* list, std::vector<Element> values) {
        replacedAt_ = revisionOf(list);
        values_ = std::move(values);
    }

private:
    std::optional<uint64_t> replacedAt_;
    std::vector<Element> values_;
};

// Generated normals bring their own normalPerVertex, which holds until an event reaches that field.
class NormalOverlay : public Overlay<VRMFVec3f> {
public:
    bool isPerVertex(const VRSFBool& given) const { return setAt_ == given.timeStamp ? perVertex_ : given.value; }

    void setPerVertex(const VRSFBool& given, bool perVertex) {
        setAt_ = given.timeStamp;
        perVertex_ = perVertex;
    }

private:
    std::optional<VRTime> setAt_;
    bool perVertex_ = false;
};

// A node of a PROTO body is drawn with other fields for each instance. This keeps a `State` for each set of fields that
// the node has been drawn with. Fields live as long as their world, so their addresses tell them apart.
template <class State, size_t FIELD_COUNT>
class Variants {
public:
    using Key = std::array<const VRField*, FIELD_COUNT>;

    // `valueCount` says how large the state will be. The result is good until the next call.
    State& find(const Key& key, size_t valueCount) {
        if (!first_) firstKey_ = key;
        if (key == firstKey_) return first_ ? *first_ : first_.emplace();
        if (const auto known = others_.find(key); known != others_.end()) return known->second;
        if (keptValues_ + valueCount > MAX_VARIANT_VALUES) return *(passing_ = std::make_unique<State>());
        keptValues_ += valueCount + VALUES_OF_AN_EMPTY_STATE;
        return others_[key];
    }

private:
    static constexpr size_t VALUES_OF_AN_EMPTY_STATE = 32;

    struct KeyHash {
        size_t operator()(const Key& key) const {
            constexpr size_t MULTIPLIER = 31;
            size_t hash = 0;
            for (const VRField* field : key) hash = hash * MULTIPLIER + std::hash<const VRField*>()(field);
            return hash;
        }
    };

    Key firstKey_{};
    std::optional<State> first_;  // most nodes have no other
    std::unordered_map<Key, State, KeyHash> others_;
    std::unique_ptr<State> passing_;
    size_t keptValues_ = 0;
};

}  // namespace pelorin
