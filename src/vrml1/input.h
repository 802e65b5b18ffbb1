#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "vrml1/names.h"

namespace pelorin {

class V1Node;
class V1Registries;

// The characters, numbers, strings and names of one VRML 1.0 file. The header is checked by the first call that needs a
// character; once it has been refused, every call fails.
class V1Input {
public:
    static constexpr size_t V1_INPUT_READ_SIZE = 64'000;

    // The registries receive the names and nodes that are read.
    explicit V1Input(V1Registries& registries, std::FILE* file = stdin);

    // Starts afresh on another file, which stays the caller's.
    void setFilePointer(std::FILE* file);

    bool readHeader();
    // 0 for an unknown header.
    float getVersion() { return checkHeader() ? 1.0f : 0.0f; }

    bool get(char& c);
    // Ignores the character that a failed get gives.
    void putBack(char c);
    void putBack(std::string_view text);
    // Whether the file has been found to hold no more.
    bool eof() const { return atEnd_; }
    int64_t lineNumber() const { return lineNumber_; }

    // Comments count as white space.
    bool skipWhiteSpace();
    // Recovery within a node. Braces in strings and comments count too.
    void skipToClosingBrace();

    // Each of these skips white space first, and leaves its target alone when it fails.
    bool read(char& c);
    bool read(int32_t& value);
    bool read(int16_t& value);
    bool read(uint32_t& value);
    bool read(uint16_t& value);
    bool read(double& value);
    bool read(float& value);
    bool read(V1String& text);
    // As a string, or as an identifier. Where no identifier starts, that gives the empty name.
    bool read(V1Name& name, bool identifier);
    // The same, for callers to whom a refused header is no different from a missing identifier.
    V1Name readIdentifier();
    // Takes the next non-blank character only if it is this one.
    bool accept(char expected) { return skipWhiteSpace() && takeIf(expected); }

    // Also names the node. A later definition of a name replaces the earlier one.
    void addReference(V1Name name, V1Node& node);
    V1Node* findReference(V1Name name) const;

    V1Registries& registries() const { return registries_; }

    // How many nodes are being read, one inside the other.
    int nesting = 0;

private:
    class NumberText;
    enum class Header { UNREAD, ACCEPTED, REFUSED };
    static constexpr int END = -1;

    bool checkHeader() { return header_ == Header::UNREAD ? readHeader() : header_ == Header::ACCEPTED; }

    // The next byte, or END.
    int peek() { return position_ < buffer_.size() || refill() ? static_cast<unsigned char>(buffer_[position_]) : END; }
    bool refill();
    // Only after a peek that found a byte.
    char take() { return buffer_[position_++]; }
    char takeCountingLines();
    bool takeIf(char expected);
    bool isAtLineEnd();

    void skipComment();
    bool takeSign();
    bool takeDigits(NumberText& text, bool (*isDigit)(int) = isV1Digit);
    std::optional<uint32_t> takeMagnitude();
    bool takeMantissa(NumberText& text);
    bool takeExponent(NumberText& text, bool& isNegative);
    V1String takeQuotedString();
    V1String takeWord();
    V1String takeIdentifier();

    V1Registries& registries_;
    V1Dict<V1Node*> references_;
    std::FILE* file_ = nullptr;
    V1String buffer_;  // what is put back overwrites the part already taken
    size_t position_ = 0;
    int64_t lineNumber_ = 1;
    Header header_ = Header::UNREAD;
    bool atEnd_ = false;
};

}  // namespace pelorin
