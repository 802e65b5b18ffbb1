/*
 * Keeps a table from each type name to a function that makes an empty field of that type, and
 * answers lookups by name from it. initFieldTypes fills the table through the same
 * registerFieldType that further types would use, so createField finds nothing before it has run
 * or after termFieldTypes.
 */
#include "vrml2/field_types.h"

#include <iostream>

#include "platform/runtime/collections.h"
#include "vrml2/node_fields.h"

namespace pelorin {
namespace {

using FieldTypeTable = KeySortedSet<VRFieldType>;
// An entry holds only a view of its name, so the characters must outlive it; the standard names
// are literals.
FieldTypeTable fieldTypeRegistry;

// A constructor has no address to put into VRFieldType, but each instance of this function has.
template <class Field>
std::unique_ptr<VRField> make() {
    return std::make_unique<Field>();
}

constexpr VRFieldType STANDARD_TYPES[] = {
    {"SFBool", make<VRSFBool>},         {"SFColor", make<VRSFColor>},   {"SFFloat", make<VRSFFloat>},
    {"SFImage", make<VRSFImage>},       {"SFInt32", make<VRSFInt32>},   {"SFNode", make<VRSFNode>},
    {"SFRotation", make<VRSFRotation>}, {"SFString", make<VRSFString>}, {"SFTime", make<VRSFTime>},
    {"SFVec2f", make<VRSFVec2f>},       {"SFVec3f", make<VRSFVec3f>},   {"MFColor", make<VRMFColor>},
    {"MFFloat", make<VRMFFloat>},       {"MFInt32", make<VRMFInt32>},   {"MFNode", make<VRMFNode>},
    {"MFRotation", make<VRMFRotation>}, {"MFString", make<VRMFString>}, {"MFTime", make<VRMFTime>},
    {"MFVec2f", make<VRMFVec2f>},       {"MFVec3f", make<VRMFVec3f>},
};

void addFieldType(FieldTypeTable& table, const VRFieldType& type) {
    // The first registration wins: a second initFieldTypes without termFieldTypes between them
    // prints 20 messages and changes nothing.
    if (table.emplace(type.name, type).second) return;
    std::cerr << "A field type has been multiply registered, '" << type.name
              << "' has already been registered and may not be redefined, please notify the developer of this error, "
                 "processing will continue."
              << std::endl;
}

}  // namespace

void initFieldTypes() {
    for (const VRFieldType& type : STANDARD_TYPES) registerFieldType(type);
}

void termFieldTypes() {
    fieldTypeRegistry.clear();
}

void registerFieldType(const VRFieldType& type) {
    addFieldType(fieldTypeRegistry, type);
}

std::unique_ptr<VRField> createField(std::string_view typeName) {
    const auto found = fieldTypeRegistry.find(typeName);
    if (found != fieldTypeRegistry.end()) return found->second.create();
    std::cerr << "The field type '" << typeName << "' requested is not valid" << std::endl;
    return nullptr;
}

}  // namespace pelorin
