#pragma once

#include "vrml1/nodes.h"

namespace pelorin {

// Lives while one shape is drawn. The shape announces each part, face and vertex, and the binder makes current the
// material or normal that the binding in force asks for. It makes only calls that glBegin allows.
template <class ValuesNode, class BindingNode>
class V1Binder {
public:
    V1Binder(V1State& state, V1Binding::Value defaultBinding, std::span<const int32_t> indices = {})
        : values_(state.top<ValuesNode>()), indices_(indices), binding_(defaultBinding) {
        const BindingNode* node = state.top<BindingNode>();
        if (node && node->value.value != V1Binding::DEFAULT) binding_ = node->value.value;
    }
    // The next shape starts from the first value.
    ~V1Binder() {
        if (lastIndex_ > 0) apply(0);
    }
    V1Binder(const V1Binder&) = delete;
    V1Binder& operator=(const V1Binder&) = delete;

    void perPart(size_t part) { bind(V1Binding::PER_PART, part, V1Binding::PER_PART_INDEXED, part); }
    void perFace(size_t face) { bind(V1Binding::PER_FACE, face, V1Binding::PER_FACE_INDEXED, face); }
    // `position` also counts the end marks of the shape's index list.
    void perVertex(size_t vertex, size_t position) {
        bind(V1Binding::PER_VERTEX, vertex, V1Binding::PER_VERTEX_INDEXED, position);
    }

    // A negative index leaves the current value in force.
    void apply(int64_t index) {
        if (!values_ || index < 0 || index == lastIndex_) return;
        values_->apply(index);
        lastIndex_ = index;
    }

protected:
    ValuesNode* values_;
    std::span<const int32_t> indices_;
    int32_t binding_;

private:
    void bind(V1Binding::Value direct, size_t number, V1Binding::Value indexed, size_t position) {
        if (binding_ == direct) {
            apply(static_cast<int64_t>(number));
        } else if (binding_ == indexed && !indices_.empty()) {
            apply(indices_[std::min(position, indices_.size() - 1)]);
        }
    }

    int64_t lastIndex_ = -1;
};

class V1MaterialBinder : public V1Binder<V1Material, V1MaterialBinding> {
public:
    using V1Binder::V1Binder;
};

class V1NormalBinder : public V1Binder<V1Normal, V1NormalBinding> {
public:
    using V1Binder::V1Binder;

    // Whether the file gives enough normals, or enough indices, for a shape of that size.
    bool hasValuesFor(size_t faces, size_t parts, size_t vertices) const;
};

}  // namespace pelorin
