// The field classes that hold plain values. Those that hold nodes are in node_fields.h.
#pragma once

#include <span>
#include <vector>

#include "math/gl_vector.h"
#include "vrml2/vrfield.h"

namespace pelorin {

template <FieldClass FIELD_CLASS, class ValueType>
class VRSFValue final : public VRSField {
public:
    static constexpr FieldClass CLASS = FIELD_CLASS;
    using Value = ValueType;

    VRSFValue();
    bool read(VRInput& input) override;
    bool write(int indent) const override;
    void assign(const VRField& from) override;

    Value value{};
};

using VRSFBool = VRSFValue<FieldClass::SF_BOOL, VRBool>;
using VRSFColor = VRSFValue<FieldClass::SF_COLOR, Float3>;
using VRSFFloat = VRSFValue<FieldClass::SF_FLOAT, VRFloat>;
using VRSFInt32 = VRSFValue<FieldClass::SF_INT32, VRInt>;
using VRSFRotation = VRSFValue<FieldClass::SF_ROTATION, Float4>;  // axis, and angle in radians; starts as 0 0 1 0
using VRSFString = VRSFValue<FieldClass::SF_STRING, VRName>;      // as written, with its quotes
using VRSFTime = VRSFValue<FieldClass::SF_TIME, VRTime>;          // starts as -1
using VRSFVec2f = VRSFValue<FieldClass::SF_VEC2F, Float2>;
using VRSFVec3f = VRSFValue<FieldClass::SF_VEC3F, Float3>;

class VRSFImage final : public VRSField {
public:
    static constexpr FieldClass CLASS = FieldClass::SF_IMAGE;
    static constexpr VRInt MAX_COMPONENTS = 4;

    VRSFImage() : VRSField(CLASS) {}
    bool read(VRInput& input) override;

    VRInt width = 0, height = 0, components = 0;
    std::vector<uint8_t> pixels;  // width x height x components bytes, or none at all

private:
    bool hasSoundSize() const;
    bool readPixels(VRInput& input);
    void appendPixel(uint32_t pixel);
};

// The packed elements of a list field. Its capacity grows by GROWTH_STEP; the storage behind it grows by doubling, so
// that reading a long list takes linear time.
template <FieldClass FIELD_CLASS, class ElementType, int32_t GROWTH_STEP>
class VRMFArray : public VRMField {
public:
    static constexpr FieldClass CLASS = FIELD_CLASS;
    static constexpr int32_t STEP = GROWTH_STEP;
    using Element = ElementType;

    int32_t count() const final { return static_cast<int32_t>(values_.size()); }
    std::span<const Element> values() const { return values_; }

    // Changes whenever the values may have, so that what was derived from them can be kept until then.
    uint64_t revision() const { return revision_; }
    std::span<Element> editValues() {
        ++revision_;
        return values_;
    }

    void reserve(int32_t n) { growCapacity(std::max(n, count()), GROWTH_STEP); }
    // New elements are zero.
    void setCount(int32_t n) {
        ++revision_;
        values_.resize(std::max(n, 0));
        reserve(n);
    }

protected:
    VRMFArray() : VRMField(CLASS) {}

    Element& append() {
        ++revision_;
        reserve(count() + 1);
        return values_.emplace_back();
    }

private:
    std::vector<Element> values_;
    uint64_t revision_ = 0;
};

template <FieldClass FIELD_CLASS, class Element, int32_t GROWTH_STEP>
class VRMFValues final : public VRMFArray<FIELD_CLASS, Element, GROWTH_STEP> {
public:
    bool write(int indent) const override;
    void assign(const VRField& from) override;

private:
    bool readElement(VRInput& input) override;
};

using VRMFColor = VRMFValues<FieldClass::MF_COLOR, Float3, 21>;
using VRMFFloat = VRMFValues<FieldClass::MF_FLOAT, VRFloat, 64>;
using VRMFInt32 = VRMFValues<FieldClass::MF_INT32, VRInt, 64>;
using VRMFRotation = VRMFValues<FieldClass::MF_ROTATION, Float4, 16>;
using VRMFString = VRMFValues<FieldClass::MF_STRING, VRName, 64>;
using VRMFTime = VRMFValues<FieldClass::MF_TIME, VRTime, 16>;
using VRMFVec2f = VRMFValues<FieldClass::MF_VEC2F, Float2, 32>;
using VRMFVec3f = VRMFValues<FieldClass::MF_VEC3F, Float3, 21>;

}  // namespace pelorin
