#pragma once

#include "vrml2/value_fields.h"
#include "vrml2/vrnode.h"

namespace pelorin {

// A field that a sensor writes. Where the node has no such field, writing does nothing and reading gives a blank value.
template <class Field>
class EventOut {
public:
    using Value = typename Field::Value;

    void bind(VRNode& node, std::string_view name) { field_ = findOrCreateField<Field>(node, name); }

    Value value() const { return field_ ? field_->value : Value(); }
    void set(const Value& newValue) const {
        if (field_) field_->value = newValue;
    }
    void send(VRTime time) const {
        if (field_) field_->sendEvent(time);
    }
    void send(const Value& newValue, VRTime time) const {
        set(newValue);
        send(time);
    }

private:
    Field* field_ = nullptr;
};

}  // namespace pelorin
