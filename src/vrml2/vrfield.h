#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

#include "vrml2/value_types.h"

namespace pelorin {

class VRInput;
class VRNode;
struct VRFieldDecl;

// clang-format off
enum class FieldClass : uint8_t {
    SF_BOOL, SF_COLOR, SF_FLOAT, SF_IMAGE, SF_INT32, SF_NODE, SF_ROTATION, SF_STRING, SF_TIME, SF_VEC2F, SF_VEC3F,
    MF_COLOR, MF_FLOAT, MF_INT32, MF_NODE, MF_ROTATION, MF_STRING, MF_TIME, MF_VEC2F, MF_VEC3F,
};
// clang-format on

// A value of one of the 20 field types, with what it needs to send and receive events.
class VRField {
public:
    virtual ~VRField();

    // Reads the value at the current token. What was read before a failure stays.
    virtual bool read(VRInput& input) = 0;
    // The debug dump, on standard output.
    virtual bool write(int indent) const;
    // Draws the nodes that the field holds.
    virtual void render() const {}
    // Copies the value of a field of the same class; any other is ignored, and so are images and nodes.
    virtual void assign(const VRField& /*from*/) {}

    // Makes a route from this field, unless there is one already.
    void addDestination(VRField& destination);
    std::span<VRField* const> destinations() const;

    // Passes the value along the routes, depth first. A field sends once per time, which ends every loop.
    void sendEvent(VRTime time);
    void deliverEvent(const VRField& source, VRTime time);

    // As declared; empty for a declaration's default.
    std::string_view name() const;

    const FieldClass fieldClass;
    bool isDefault = false;  // this is a declaration's default: all nodes of the type share it, and nobody writes it
    bool mayChange = false;  // a route leads here, or somebody has asked for it in order to write it
    VRNode* owner = nullptr;
    const VRFieldDecl* decl = nullptr;
    VRTime timeStamp = 0;  // of the last event sent
    IString isName;        // the field of the enclosing PROTO's interface that this one stands for, if any

protected:
    explicit VRField(FieldClass ofClass);

private:
    struct Destinations;
    std::unique_ptr<Destinations> destinations_;  // most fields have none
};

// The one way from a VRField to its class: null for null, and for a field of another class.
template <class Field, class Base>
auto* fieldCast(Base* field) {
    using Result = std::conditional_t<std::is_const_v<Base>, const Field, Field>;
    return field && field->fieldClass == Field::CLASS ? static_cast<Result*>(field) : nullptr;
}

// A field with one value.
class VRSField : public VRField {
protected:
    using VRField::VRField;
};

// A field with a list of values.
class VRMField : public VRField {
public:
    // Appends a bracketed list or a single element. An element that fails to read still counts, and ends the list.
    bool read(VRInput& input) final;

    virtual int32_t count() const = 0;
    int32_t capacity() const { return capacity_; }

protected:
    using VRField::VRField;

    virtual bool readElement(VRInput& input) = 0;
    void growCapacity(int32_t wanted, int32_t step);

private:
    int32_t capacity_ = 0;
};

}  // namespace pelorin
