// The values that VRML 1.0 nodes hold, and their text syntax.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "math/gl_vector.h"
#include "vrml1/input.h"

namespace pelorin {

// A field enters itself, under its name, in the field data of the node that it is made for. The name is a literal or an
// interned name.
class V1Field {
public:
    V1Field(V1Node& container, const char* name);
    virtual ~V1Field() = default;
    V1Field(const V1Field&) = delete;
    V1Field& operator=(const V1Field&) = delete;

    // Null when there is no such type.
    static std::unique_ptr<V1Field> createInstanceFromName(V1Name typeName, V1Node& container, const char* name);

    // A value, the ignore mark "~", or a value and then the mark.
    bool read(V1Input& in, const char* name);

    void setContainer(V1Node& node);
    V1Node& getContainer() const { return *container_; }

    void markDefault() { isDefault_ = true; }
    bool isDefault() const { return isDefault_; }
    bool isIgnored() const { return isIgnored_; }
    bool isGiven() const { return !isDefault_ && !isIgnored_; }

private:
    virtual bool readValue(V1Input& in) = 0;

    V1Node* container_ = nullptr;
    bool isDefault_ = true;
    bool isIgnored_ = false;
};

struct V1Image {
    int16_t width = 0, height = 0;
    int32_t components = 0;
    std::vector<uint8_t> bytes;
};

// What a list of strings keeps of each: nothing.
struct V1DiscardedString {};

bool readV1Value(V1Input& in, bool& value);
bool readV1Value(V1Input& in, V1Image& image);
bool readV1Value(V1Input& in, V1DiscardedString&);

template <class Value>
bool readV1Value(V1Input& in, Value& value) {
    return in.read(value);
}

template <size_t SIZE>
bool readV1Value(V1Input& in, std::array<float, SIZE>& components) {
    for (float& component : components) {
        if (!in.read(component)) return false;
    }
    return true;
}

template <class Value>
class V1SField final : public V1Field {
public:
    V1SField(V1Node& container, const char* name, Value initial = {})
        : V1Field(container, name), value(std::move(initial)) {}

    Value value;

private:
    bool readValue(V1Input& in) override { return readV1Value(in, value); }
};

using V1SFBool = V1SField<bool>;
using V1SFLong = V1SField<int32_t>;
using V1SFFloat = V1SField<float>;
using V1SFVec2f = V1SField<Float2>;
using V1SFVec3f = V1SField<Float3>;
using V1SFColor = V1SField<Float3>;
using V1SFRotation = V1SField<Float4>;  // an axis, and an angle in radians
using V1SFMatrix = V1SField<std::array<float, 16>>;
using V1SFString = V1SField<V1String>;
using V1SFImage = V1SField<V1Image>;

struct V1EnumValue {
    std::string_view name;
    int32_t value;
};

// A word that the enumeration lacks reads as 0.
class V1SFEnum : public V1Field {
public:
    V1SFEnum(V1Node& container, const char* name, std::span<const V1EnumValue> enumeration = {}, int32_t initial = 0)
        : V1Field(container, name), value(initial), enumeration_(enumeration) {}

    bool findEnumValue(V1Name name, int32_t& found) const;

    int32_t value;

private:
    bool readValue(V1Input& in) override;

    std::span<const V1EnumValue> enumeration_;
};

// One word, or "(A | B)". A word that the enumeration lacks is an error.
class V1SFBitMask final : public V1SFEnum {
public:
    using V1SFEnum::V1SFEnum;

    bool has(int32_t bit) const { return (value & bit) != 0; }

private:
    bool readValue(V1Input& in) override;
    bool addBits(V1Input& in, V1Name name);
};

// One value, or any number of them between brackets with commas.
class V1MField : public V1Field {
public:
    using V1Field::V1Field;

    virtual size_t getNum() const = 0;
    void setNum(size_t count) {
        if (count != getNum()) allocValues(count);
    }

private:
    bool readValue(V1Input& in) final;
    virtual void allocValues(size_t count) = 0;
    virtual bool read1Value(V1Input& in, size_t index) = 0;
};

template <class Value>
class V1MFieldOf final : public V1MField {
public:
    V1MFieldOf(V1Node& container, const char* name, const Value& initial = {})
        : V1MField(container, name), values(1, initial) {}

    size_t getNum() const override { return values.size(); }

    // The last value stands in for those beyond it. Null when the list is empty.
    Value* nearest(size_t index) { return values.empty() ? nullptr : &values[std::min(index, values.size() - 1)]; }

    std::vector<Value> values;

private:
    void allocValues(size_t count) override { values.resize(count); }
    bool read1Value(V1Input& in, size_t index) override { return readV1Value(in, values[index]); }
};

using V1MFFloat = V1MFieldOf<float>;
using V1MFLong = V1MFieldOf<int32_t>;
using V1MFVec2f = V1MFieldOf<Float2>;
using V1MFVec3f = V1MFieldOf<Float3>;
using V1MFColor = V1MFieldOf<Float3>;
using V1MFString = V1MFieldOf<V1DiscardedString>;

}  // namespace pelorin
