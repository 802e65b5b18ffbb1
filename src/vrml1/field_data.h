#pragma once

#include <vector>

#include "vrml1/fields.h"

namespace pelorin {

// The fields of one node, by name and in the order in which they were made. It owns neither.
class V1FieldData {
public:
    void addField(const char* name, V1Field& field) { entries_.push_back({name, &field}); }

    size_t getNumFields() const { return entries_.size(); }
    V1Field& getField(size_t position) const { return *entries_[position].field; }
    const char* getFieldName(size_t position) const { return entries_[position].name; }
    V1Field* findField(V1Name name) const;

    // Reads names and values for as long as they come. A word that names no field is an error, or is left to the
    // caller.
    bool read(V1Input& in, bool errorOnUnknownField) const;

    // Reads the "[type name, ...]" that follows the word "fields". Only a node of unknown type gains fields by it.
    bool readFieldTypes(V1Input& in, V1Node& node);

private:
    struct Entry {
        const char* name;
        V1Field* field;
    };

    std::vector<Entry> entries_;
};

}  // namespace pelorin
