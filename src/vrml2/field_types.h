// Makes field values from the type names that declarations write.
#pragma once

#include <memory>
#include <string_view>

#include "vrml2/vrfield.h"

namespace pelorin {

struct VRFieldType {
    std::string_view name;
    std::unique_ptr<VRField> (*create)();
};

// Start-up and shut-down: registers the 20 types, and forgets them.
void initFieldTypes();
void termFieldTypes();

// A name that is taken keeps its type, and a message says so.
void registerFieldType(const VRFieldType& type);

// Null, with a message, when there is no type of exactly this name.
std::unique_ptr<VRField> createField(std::string_view typeName);

}  // namespace pelorin
