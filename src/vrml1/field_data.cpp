/*
 * Finds a node's fields by name and reads their values from the text, each value by its own field.
 * A node of unknown type first gains its fields from a declared list, so readFieldTypes has to run
 * before read, which does nothing while there are no entries.
 */
#include "vrml1/field_data.h"

#include "vrml1/diagnostics.h"
#include "vrml1/input_limits.h"
#include "vrml1/node.h"
#include "vrml1/registries.h"

namespace pelorin {

V1Field* V1FieldData::findField(V1Name name) const {
    for (const Entry& entry : entries_) {
        if (name == entry.name) return entry.field;
    }
    return nullptr;
}

bool V1FieldData::read(V1Input& in, bool errorOnUnknownField) const {
    if (entries_.empty()) return true;
    V1Name name = in.readIdentifier();
    for (; V1Field* field = findField(name); name = in.readIdentifier()) {
        if (!field->read(in, name.characters())) return false;
    }
    if (errorOnUnknownField && !name.isEmpty()) return V1ReadError::post(in, "Unknown field \"%s\"", name.characters());
    in.putBack(name.text());
    return true;
}

bool V1FieldData::readFieldTypes(V1Input& in, V1Node& node) {
    if (!in.accept('[')) return false;
    // Decided before the loop, because a field made in it enters itself in the node's field data,
    // which is then no longer empty.
    const bool makesFields = !node.isBuiltIn() && entries_.empty();
    while (!in.accept(']')) {
        const V1Name typeName = in.readIdentifier();
        const V1Name fieldName = in.readIdentifier();
        if (typeName.isEmpty() || fieldName.isEmpty() || entries_.size() == MAX_V1_DECLARED_FIELDS) return false;

        auto field = makesFields ? V1Field::createInstanceFromName(typeName, node, fieldName.characters()) : nullptr;
        if (field) in.registries().registerV1Field(std::move(field));
        // A comma may also come last: after "[SFLong a," the loop test takes the bracket.
        if (!in.accept(',')) return in.accept(']');
    }
    return true;
}

}  // namespace pelorin
