/*
 * Turns text into field values. A field's read deals with the ignore marks and leaves the value to
 * the readValue of its type, which goes one element at a time for lists and ends in a readV1Value
 * overload for plain values. Fields whose type is known only by its name in the text come from a
 * table of factories. A false answer means that the text could not be read, and the callers pass
 * it on.
 */
#include "vrml1/fields.h"

#include <climits>

#include "vrml1/diagnostics.h"
#include "vrml1/input_limits.h"
#include "vrml1/node.h"

namespace pelorin {
namespace {

constexpr char IGNORE_MARK = '~';

template <class Field>
std::unique_ptr<V1Field> make(V1Node& container, const char* name) {
    return std::make_unique<Field>(container, name);
}

struct FieldType {
    std::string_view name;
    std::unique_ptr<V1Field> (*create)(V1Node&, const char*);
};

constexpr FieldType FIELD_TYPES[] = {
    {"MFColor", make<V1MFColor>},   {"MFFloat", make<V1MFFloat>},       {"MFLong", make<V1MFLong>},
    {"MFVec2f", make<V1MFVec2f>},   {"MFVec3f", make<V1MFVec3f>},       {"SFBitMask", make<V1SFBitMask>},
    {"SFBool", make<V1SFBool>},     {"SFColor", make<V1SFColor>},       {"SFEnum", make<V1SFEnum>},
    {"SFFloat", make<V1SFFloat>},   {"SFImage", make<V1SFImage>},       {"SFLong", make<V1SFLong>},
    {"SFMatrix", make<V1SFMatrix>}, {"SFRotation", make<V1SFRotation>}, {"SFString", make<V1SFString>},
    {"MFString", make<V1MFString>}, {"SFVec2f", make<V1SFVec2f>},       {"SFVec3f", make<V1SFVec3f>},
};

}  // namespace

// The node's field data keeps pointers to the field and to the name's characters, so both must
// last for as long as it is used.
V1Field::V1Field(V1Node& container, const char* name) {
    setContainer(container);
    container.getFieldData().addField(name, *this);
}

std::unique_ptr<V1Field> V1Field::createInstanceFromName(V1Name typeName, V1Node& container, const char* name) {
    for (const FieldType& type : FIELD_TYPES) {
        if (typeName == type.name) return type.create(container, name);
    }
    return nullptr;
}

// Doesn't touch the field data of either node: only the constructor enters a field there.
void V1Field::setContainer(V1Node& node) {
    container_ = &node;
    markDefault();
}

bool V1Field::read(V1Input& in, const char* name) {
    // A lone "~" sets both flags and keeps the old value. Otherwise both are cleared, and a mark
    // after the value sets only isIgnored_, so the value is stored but isGiven() is false.
    isDefault_ = isIgnored_ = in.accept(IGNORE_MARK);
    if (isIgnored_) return true;
    if (!readValue(in)) return V1ReadError::post(in, "Couldn't read value for field \"%s\"", name);
    isIgnored_ = in.accept(IGNORE_MARK);
    return true;
}

bool readV1Value(V1Input& in, bool& value) {
    // A word such as TRUE doesn't start with a sign or digit, so the failed number read takes none
    // of it and it can be read whole below.
    if (int32_t number = 0; in.read(number)) {
        if (number != 0 && number != 1) {
            return V1ReadError::post(in, "Illegal value for V1SFBool: %d (must be 0 or 1)", number);
        }
        value = number == 1;
        return true;
    }
    const V1Name word = in.readIdentifier();
    if (word != "TRUE" && word != "FALSE") {
        return V1ReadError::post(in, "Unknown value (\"%s\") for V1SFBool (must be TRUE or FALSE)", word.characters());
    }
    value = word == "TRUE";
    return true;
}

bool readV1Value(V1Input& in, V1Image& image) {
    if (!in.read(image.width) || !in.read(image.height) || !in.read(image.components)) return false;
    if (image.width < 0 || image.height < 0) return false;
    if (image.components < 0 || image.components > MAX_V1_IMAGE_COMPONENTS) return false;

    // The bytes grow with the pixels that are really there, not with the size that the file claims.
    image.bytes.clear();
    // Two sizes of at most 32767 multiply to 1073676289, which still fits a 32-bit int.
    for (int remaining = image.width * image.height; remaining > 0; --remaining) {
        uint32_t pixel = 0;
        if (!in.read(pixel)) return false;
        // The first component is in the highest byte used: with 3 components, 0xFF8000 is shifted
        // by 16, 8 and 0, which gives 255, 128 and 0.
        for (int byte = image.components - 1; byte >= 0; --byte) {
            image.bytes.push_back(static_cast<uint8_t>(pixel >> (byte * CHAR_BIT)));
        }
    }
    return true;
}

// The text is read only to move the input past it.
bool readV1Value(V1Input& in, V1DiscardedString&) {
    V1String text;
    in.read(text);
    return true;
}

bool V1SFEnum::findEnumValue(V1Name name, int32_t& found) const {
    for (const V1EnumValue& candidate : enumeration_) {
        if (name != candidate.name) continue;
        found = candidate.value;
        return true;
    }
    return false;
}

bool V1SFEnum::readValue(V1Input& in) {
    // A failed search leaves its output alone, so without this the old value would stay.
    if (!findEnumValue(in.readIdentifier(), value)) value = 0;
    return true;
}

bool V1SFBitMask::addBits(V1Input& in, V1Name name) {
    int32_t bits = 0;
    if (!findEnumValue(name, bits)) {
        return V1ReadError::post(in, "Unknown V1SFBitMask bit mask value \"%s\"", name.characters());
    }
    value |= bits;
    return true;
}

bool V1SFBitMask::readValue(V1Input& in) {
    value = 0;
    char c = 0;
    if (!in.read(c)) return false;
    if (c != '(') {
        // This is the first letter of the word, which readIdentifier needs.
        in.putBack(c);
        return addBits(in, in.readIdentifier());
    }
    do {
        const V1Name name = in.readIdentifier();
        // A missing word adds no bits, so "()" reads as 0. With A as 1 and B as 4, "(A | B)" reads
        // as 5.
        if (!name.isEmpty() && !addBits(in, name)) return false;
        if (!in.read(c)) return V1ReadError::post(in, "EOF reached before '%c' in V1SFBitMask value", ')');
    } while (c == '|');
    return c == ')' || V1ReadError::post(in, "Expected '%c' or '%c', got '%c' in V1SFBitMask value", '|', ')', c);
}

bool V1MField::readValue(V1Input& in) {
    if (!in.accept('[')) {
        setNum(1);
        return read1Value(in, 0);
    }
    setNum(0);
    // This test ends "[]" and a list with a last comma, such as "[1, 2, ]"; the one after the
    // value ends "[1, 2]". Both lists of numbers hold 2 values.
    for (size_t count = 1; !in.accept(']'); ++count) {
        // Growing by one for each value ties the size to what the text holds. After a failure the
        // list keeps the values before it and the place of the failed one.
        allocValues(count);
        char c = 0;
        if (!read1Value(in, count - 1) || !in.read(c)) {
            return V1ReadError::post(in, "Couldn't read value %zu of field", count);
        }
        if (c == ']') break;
        if (c != ',') {
            return V1ReadError::post(in, "Expected '%c' or '%c' but got '%c' while reading value %zu", ',', ']', c,
                                     count);
        }
    }
    return true;
}

}  // namespace pelorin
