// The small value types of the VRML 1.0 reader.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelorin {

using V1String = std::string;

// Owns nothing.
template <class T>
using V1PList = std::vector<T*>;

// Characters are classed as in ASCII, whatever the locale. Bytes above 127 are in none of these classes.
constexpr bool isV1Digit(int c) {
    return c >= '0' && c <= '9';
}

constexpr bool isV1Space(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

using V1NameEntry = V1String;

// Holds each name of one world once, and outlives every V1Name made from it.
class V1NameTable {
public:
    // Null stands for the empty name.
    const V1NameEntry* insert(std::string_view text);

private:
    std::set<V1NameEntry, std::less<>> entries_;
};

// Names from one table compare by pointer.
class V1Name {
public:
    V1Name() = default;
    explicit V1Name(const V1NameEntry* entry) : entry_(entry) {}
    // Drops white space at both ends.
    V1Name(V1NameTable& table, std::string_view text);

    bool isEmpty() const { return !entry_; }
    const char* characters() const { return entry_ ? entry_->c_str() : ""; }
    std::string_view text() const { return entry_ ? std::string_view(*entry_) : std::string_view(); }

    bool operator==(const V1Name&) const = default;
    bool operator==(std::string_view other) const { return text() == other; }

    static bool isIdentifierChar(int c);
    static bool isIdentifierStartChar(int c) { return isIdentifierChar(c) && !isV1Digit(c); }
    static bool isNodeNameChar(unsigned char c);
    static bool isNodeNameStartChar(int c) { return isIdentifierStartChar(c); }

    struct Hash {
        size_t operator()(V1Name name) const { return std::hash<const V1NameEntry*>()(name.entry_); }
    };

private:
    const V1NameEntry* entry_ = nullptr;
};

template <class Value>
using V1Dict = std::unordered_map<V1Name, Value, V1Name::Hash>;

}  // namespace pelorin
