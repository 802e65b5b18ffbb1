/*
 * Turns text into trimmed, shared names, and tells which characters identifiers and node names may
 * hold.
 */
#include "vrml1/names.h"

namespace pelorin {

const V1NameEntry* V1NameTable::insert(std::string_view text) {
    if (text.empty()) return nullptr;
    auto entry = entries_.lower_bound(text);
    if (entry == entries_.end() || *entry != text) entry = entries_.emplace_hint(entry, text);
    // A set does not move its elements, so this address goes on standing for the name however many
    // are added later.
    return &*entry;
}

V1Name::V1Name(V1NameTable& table, std::string_view text) {
    while (!text.empty() && isV1Space(text.front())) text.remove_prefix(1);
    while (!text.empty() && isV1Space(text.back())) text.remove_suffix(1);
    entry_ = table.insert(text);
}

bool V1Name::isIdentifierChar(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isV1Digit(c) || c == '_';
}

bool V1Name::isNodeNameChar(unsigned char c) {
    constexpr std::string_view RESERVED = "+'\"\\{}\x7f";
    // Bytes above 127 pass too.
    return c > ' ' && RESERVED.find(static_cast<char>(c)) == std::string_view::npos;
}

}  // namespace pelorin
