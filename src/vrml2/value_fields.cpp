/*
 * Reads, dumps and copies the fields that hold plain data rather than nodes. A value is treated as
 * a run of components whose length its type fixes, so single numbers and vectors share the same
 * templates, and the component's type picks the token reader. List fields read one element at a
 * time and dump them all together. Images have code of their own, since their size has to be read
 * and checked before their pixels.
 */
#include "vrml2/value_fields.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include "vrml2/dump.h"
#include "vrml2/vrinput.h"

namespace pelorin {
namespace {

// Every value as a run of components, be it one or several.
template <class Value>
auto componentsOf(Value& value) {
    if constexpr (requires { std::tuple_size<std::remove_const_t<Value>>::value; }) {
        return std::span(value);
    } else {
        return std::span<Value, 1>(&value, 1);
    }
}

// clang-format off
bool readComponent(VRInput& input, VRBool& out)  { return input.readBool(out); }
bool readComponent(VRInput& input, VRInt& out)   { return input.readInt(out); }
bool readComponent(VRInput& input, VRFloat& out) { return input.readFloat(out); }
bool readComponent(VRInput& input, VRTime& out)  { return input.readTime(out); }
bool readComponent(VRInput& input, VRName& out)  { return input.readName(out); }
// clang-format on

template <class Value>
bool readValue(VRInput& input, Value& value) {
    for (auto& component : componentsOf(value)) {
        // Nothing is rolled back: if the second of three numbers is bad, the first has already
        // replaced the old one.
        if (!readComponent(input, component)) return false;
    }
    return true;
}

// For strings this is preferred to the template below, as a plain function that matches equally
// well. It writes one string to a line, without counts.
void writeElements(std::span<const VRName> strings, int indent) {
    for (const VRName& text : strings) dumpAt(indent) << text << std::endl;
}

// A line ends after ten numbers or so, and after the -1 that ends a face.
template <class Element>
void writeElements(std::span<const Element> elements, int indent) {
    constexpr size_t LINE_LENGTH = 10;
    // Taken from the type alone; elements[0] isn't evaluated, so an empty list does no harm here.
    constexpr size_t COMPONENTS = decltype(componentsOf(elements[0]))::extent;
    // Two lines come first, the number of elements and the components in each: five vectors of
    // three give 5 and 3.
    std::ostream& out = dumpAt(0) << elements.size() << std::endl << COMPONENTS << std::endl;

    size_t onLine = 0;
    for (const Element& element : elements) {
        if (onLine == 0) dumpAt(indent);
        for (const auto component : componentsOf(element)) out << component << ", ";
        onLine += COMPONENTS;
        // Elements are never split: with three components a line ends after the fourth, at 12
        // numbers. The last test ends a line that is still short when the list runs out.
        if (onLine >= LINE_LENGTH || componentsOf(element).back() == -1 || &element == &elements.back()) {
            out << std::endl;
            onLine = 0;
        }
    }
}

bool endsValues(const VRInput& input) {
    return !input.hasToken() || input.token() == "}" || input.token() == "]";
}

}  // namespace

template <FieldClass FIELD_CLASS, class Value>
VRSFValue<FIELD_CLASS, Value>::VRSFValue() : VRSField(CLASS) {
    // A rotation starts with a z axis of length one and no turn.
    if constexpr (CLASS == FieldClass::SF_ROTATION) value = {0, 0, 1, 0};
    if constexpr (CLASS == FieldClass::SF_TIME) value = -1;
}

template <FieldClass FIELD_CLASS, class Value>
bool VRSFValue<FIELD_CLASS, Value>::read(VRInput& input) {
    return readValue(input, value);
}

template <FieldClass FIELD_CLASS, class Value>
bool VRSFValue<FIELD_CLASS, Value>::write(int indent) const {
    std::ostream& out = dumpAt(indent) << name();
    if constexpr (CLASS == FieldClass::SF_BOOL) {
        out << (value ? " TRUE" : " FALSE");
    } else {
        char separator = '\t';
        // The first component follows a tab, the others a space.
        for (const auto& component : componentsOf(value)) out << std::exchange(separator, ' ') << component;
    }
    out << std::endl;
    return true;
}

template <FieldClass FIELD_CLASS, class Value>
void VRSFValue<FIELD_CLASS, Value>::assign(const VRField& from) {
    // A field of another class gives null here, and the value stays as it was.
    if (const auto* source = fieldCast<VRSFValue>(&from)) value = source->value;
}

bool VRSFImage::read(VRInput& input) {
    if (!input.readInt(width) || !input.readInt(height) || !input.readInt(components)) return false;
    if (hasSoundSize() && readPixels(input)) return true;
    // Size and pixels are dropped together, so that a refused image doesn't keep a size that its
    // pixels fail to fill.
    width = height = components = 0;
    pixels = {};
    return false;
}

bool VRSFImage::hasSoundSize() const {
    if (width < 0 || height < 0 || components < 0) return false;
    // Dividing the maximum avoids a product that could overflow. With a 32-bit VRInt and three
    // components, up to 715827882 pixels pass: 20000 by 20000 does, 30000 by 30000 doesn't. It
    // also keeps the product in readPixels in range.
    return int64_t{width} * height <= std::numeric_limits<VRInt>::max() / std::max(components, 1);
}

// Room is made as the numbers come, never on the word of the size. A bad or missing number repeats the pixel before
// it, as long as the file gives at least half of them.
bool VRSFImage::readPixels(VRInput& input) {
    // No number follows the size, so the size is accepted alone and `pixels` is left untouched.
    if (!input.hasToken() || !std::isxdigit(input.token().front())) return true;

    pixels.clear();
    const int32_t wanted = width * height;
    int32_t given = 0;
    uint32_t pixel = 0;
    for (; given < wanted && !endsValues(input); ++given) {
        input.readPixel(pixel);
        appendPixel(pixel);
    }
    // Of four wanted pixels, two are enough, as 2 < 2 is false, and the second is repeated twice;
    // one is too few, as 1 < 3. The subtraction avoids doubling `given`, which could overflow.
    if (given < wanted - given) return false;
    for (; given < wanted; ++given) appendPixel(pixel);
    return true;
}

void VRSFImage::appendPixel(uint32_t pixel) {
    // The numbers are still consumed by readPixels, but nothing is stored. A large count must not
    // reach the loop, where shifting 32 bits by 32 or more is undefined.
    if (components > MAX_COMPONENTS) return;
    // The highest byte goes first: 0xFF8000 with three components adds 255, 128 and 0.
    for (int byte = components - 1; byte >= 0; --byte) pixels.push_back(static_cast<uint8_t>(pixel >> (8 * byte)));
}

template <FieldClass FIELD_CLASS, class Element, int32_t GROWTH_STEP>
bool VRMFValues<FIELD_CLASS, Element, GROWTH_STEP>::readElement(VRInput& input) {
    // The element joins the list before it is read, and this function doesn't take it back if the
    // reading fails.
    return readValue(input, this->append());
}

template <FieldClass FIELD_CLASS, class Element, int32_t GROWTH_STEP>
bool VRMFValues<FIELD_CLASS, Element, GROWTH_STEP>::write(int indent) const {
    dumpAt(indent) << this->name() << " [" << std::endl;
    writeElements(this->values(), indent + 1);
    dumpAt(indent) << ']' << std::endl;
    return true;
}

template <FieldClass FIELD_CLASS, class Element, int32_t GROWTH_STEP>
void VRMFValues<FIELD_CLASS, Element, GROWTH_STEP>::assign(const VRField& from) {
    const auto* source = fieldCast<VRMFValues>(&from);
    // std::copy doesn't allow a destination that starts within its source, so a field is not
    // copied onto itself.
    if (!source || source == this) return;
    // The count must be set first, because std::copy checks no bounds and writes as many elements
    // as the source has.
    this->setCount(source->count());
    std::copy(source->values().begin(), source->values().end(), this->editValues().begin());
}

// The classes of value_fields.h, whose types and growth steps are written only there.
template class VRSFValue<VRSFBool::CLASS, VRSFBool::Value>;
template class VRSFValue<VRSFColor::CLASS, VRSFColor::Value>;
template class VRSFValue<VRSFFloat::CLASS, VRSFFloat::Value>;
template class VRSFValue<VRSFInt32::CLASS, VRSFInt32::Value>;
template class VRSFValue<VRSFRotation::CLASS, VRSFRotation::Value>;
template class VRSFValue<VRSFString::CLASS, VRSFString::Value>;
template class VRSFValue<VRSFTime::CLASS, VRSFTime::Value>;
template class VRSFValue<VRSFVec2f::CLASS, VRSFVec2f::Value>;
template class VRSFValue<VRSFVec3f::CLASS, VRSFVec3f::Value>;

// The member templates are defined in this source file, so a new list class needs a line here, or
// its users won't link.
template class VRMFValues<VRMFColor::CLASS, VRMFColor::Element, VRMFColor::STEP>;
template class VRMFValues<VRMFFloat::CLASS, VRMFFloat::Element, VRMFFloat::STEP>;
template class VRMFValues<VRMFInt32::CLASS, VRMFInt32::Element, VRMFInt32::STEP>;
template class VRMFValues<VRMFRotation::CLASS, VRMFRotation::Element, VRMFRotation::STEP>;
template class VRMFValues<VRMFString::CLASS, VRMFString::Element, VRMFString::STEP>;
template class VRMFValues<VRMFTime::CLASS, VRMFTime::Element, VRMFTime::STEP>;
template class VRMFValues<VRMFVec2f::CLASS, VRMFVec2f::Element, VRMFVec2f::STEP>;
template class VRMFValues<VRMFVec3f::CLASS, VRMFVec3f::Element, VRMFVec3f::STEP>;

}  // namespace pelorin
