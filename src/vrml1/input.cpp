/*
 * Splits the text of a VRML 1.0 file into characters, numbers, strings and names. Bytes come from
 * the file in blocks through refill, and the readers look at the next one with peek before they
 * take it. The typed readers start with skipWhiteSpace, which also checks the header, so they fail
 * when it is refused. A number reader sets its output only on success, but what it took from the
 * text stays taken. Names are interned in the registries, and nodes can be found again by name.
 */
#include "vrml1/input.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "vrml1/diagnostics.h"
#include "vrml1/input_limits.h"
#include "vrml1/node.h"
#include "vrml1/registries.h"

namespace pelorin {
namespace {

constexpr std::string_view HEADER = "#VRML V1.0 ascii";
// Stands for "no character": get stores it when it fails, and putBack ignores it, so a caller may
// put back the result of a failed get.
constexpr char END_MARKER = '\xff';

constexpr bool isHexDigit(int c) {
    return isV1Digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Reads a Wide, and fails when it doesn't fit.
template <class Wide, class Narrow>
bool readNarrowed(V1Input& in, Narrow& value) {
    Wide wide = 0;
    // For an int16_t, 40000 is read as an int32_t, found not to fit and refused, and the output
    // keeps its old value.
    if (!in.read(wide) || !std::in_range<Narrow>(wide)) return false;
    value = static_cast<Narrow>(wide);
    return true;
}

}  // namespace

// The characters of one number, without its sign.
class V1Input::NumberText {
public:
    void append(char c) {
        // Characters beyond the array are counted but not stored, which is how isTooLong knows of
        // them. A text that is too long must not reach convert, which would read past the array.
        if (length_ < characters_.size()) characters_[length_] = c;
        ++length_;
    }
    bool isTooLong() const { return length_ > characters_.size(); }

    // `outOfRange` stands in for a number that the type cannot hold. Digits that the base lacks end the number.
    template <class Number, class... Base>
    Number convert(Number outOfRange, Base... base) const {
        Number number = outOfRange;
        std::from_chars(characters_.data(), characters_.data() + length_, number, base...);
        return number;
    }

private:
    std::array<char, MAX_V1_NUMBER_LENGTH> characters_;
    size_t length_ = 0;
};

V1Input::V1Input(V1Registries& registries, std::FILE* file) : registries_(registries), file_(file) {}

void V1Input::setFilePointer(std::FILE* file) {
    file_ = file;
    buffer_.clear();
    position_ = 0;
    lineNumber_ = 1;
    header_ = Header::UNREAD;
    atEnd_ = false;
}

// Throws away the old block, so it must run only when all of that has been taken. A short block is
// not the end; only an empty one is, and after it the file isn't asked again.
bool V1Input::refill() {
    if (atEnd_) return false;
    buffer_.resize(V1_INPUT_READ_SIZE);
    buffer_.resize(std::fread(buffer_.data(), 1, buffer_.size(), file_));
    position_ = 0;
    atEnd_ = buffer_.empty();
    return !atEnd_;
}

// A carriage return and a line feed together end one line, not two.
char V1Input::takeCountingLines() {
    const char c = take();
    if (c == '\n' || (c == '\r' && peek() != '\n')) ++lineNumber_;
    return c;
}

// The cast matters where char is signed: a byte above 127 would turn negative and not match what
// peek gives.
bool V1Input::takeIf(char expected) {
    if (peek() != static_cast<unsigned char>(expected)) return false;
    take();
    return true;
}

bool V1Input::isAtLineEnd() {
    const int c = peek();
    return c == '\n' || c == '\r' || c == END;
}

// The whole line must equal the header, so even a space after it is refused. The length limit
// keeps a file without line ends from being read whole, and the line end is left for
// skipWhiteSpace to count.
bool V1Input::readHeader() {
    V1String line;
    while (line.size() <= MAX_V1_HEADER_LENGTH && !isAtLineEnd()) line += take();
    header_ = line == HEADER ? Header::ACCEPTED : Header::REFUSED;
    return header_ == Header::ACCEPTED || V1ReadError::post(*this, "File does not have a valid header string");
}

// Neither skips white space nor counts lines, unlike read(char&).
bool V1Input::get(char& c) {
    const bool found = checkHeader() && peek() != END;
    c = found ? take() : END_MARKER;
    return found;
}

void V1Input::putBack(char c) {
    if (c != END_MARKER) putBack(std::string_view(&c, 1));
}

void V1Input::putBack(std::string_view text) {
    // Makes room when the text is longer than what was taken from this block. With position_ at 2
    // and 5 characters, 5 places are inserted, position_ goes to 7 and back to 2, and the unread
    // text now starts at 7. The line number isn't turned back, so line ends should not be put
    // back.
    if (position_ < text.size()) {
        buffer_.insert(buffer_.begin(), text.size(), 0);
        position_ += text.size();
    }
    position_ -= text.size();
    text.copy(buffer_.data() + position_, text.size());
}

// True at the end of the file as well, so callers must still look for END.
bool V1Input::skipWhiteSpace() {
    if (!checkHeader()) return false;
    while (true) {
        const int c = peek();
        if (isV1Space(c)) {
            takeCountingLines();
        } else if (c == '#') {
            skipComment();
        } else {
            return true;
        }
    }
}

// Stops before the line end, so that skipWhiteSpace counts it.
void V1Input::skipComment() {
    while (!isAtLineEnd()) take();
    if (peek() == END) V1ReadError::post(*this, "EOF reached before end of comment");
}

void V1Input::skipToClosingBrace() {
    // The depth starts at 1 for a brace that the caller has already taken. In "a { b } c }" it
    // goes to 2, 1 and 0, and the last brace is taken too.
    for (int64_t depth = 1; depth > 0 && peek() != END;) {
        const char c = takeCountingLines();
        if (c == '{') ++depth;
        if (c == '}') --depth;
    }
}

bool V1Input::read(char& c) {
    return skipWhiteSpace() && peek() != END && get(c);
}

// True for a minus.
bool V1Input::takeSign() {
    // Takes one sign at most: in "+-5" the minus stays, and the number then fails for want of a
    // digit.
    return !takeIf('+') && takeIf('-');
}

// True when there was at least one.
inline bool V1Input::takeDigits(NumberText& text, bool (*isDigit)(int)) {
    if (!isDigit(peek())) return false;
    while (isDigit(peek())) text.append(take());
    return true;
}

// Hexadecimal after "0x", octal after another leading "0". Too large a number reads as the largest.
std::optional<uint32_t> V1Input::takeMagnitude() {
    // "0x1F" is 31, "017" is 15, and "0" alone is 0, while "0x" without digits fails.
    const bool leadingZero = takeIf('0');
    const bool hexadecimal = leadingZero && takeIf('x');
    const int base = hexadecimal ? 16 : leadingZero ? 8 : 10;

    NumberText text;
    // Gives the conversion a digit to read when the number is a lone "0", whose only digit has
    // been taken above.
    text.append('0');
    const bool found = hexadecimal ? takeDigits(text, isHexDigit) : takeDigits(text) || leadingZero;
    if (!found || text.isTooLong()) return std::nullopt;
    return text.convert(std::numeric_limits<uint32_t>::max(), base);
}

bool V1Input::read(uint32_t& value) {
    const auto magnitude = skipWhiteSpace() ? takeMagnitude() : std::nullopt;
    if (magnitude) value = *magnitude;
    return magnitude.has_value();
}

bool V1Input::read(int32_t& value) {
    if (!skipWhiteSpace()) return false;
    const int64_t sign = takeSign() ? -1 : 1;
    const auto magnitude = takeMagnitude();
    if (!magnitude) return false;

    using Limits = std::numeric_limits<int32_t>;
    // The product needs 64 bits: -3000000000 becomes -2147483648, and 0xFFFFFFFF becomes
    // 2147483647, not -1.
    value = static_cast<int32_t>(std::clamp<int64_t>(sign * *magnitude, Limits::min(), Limits::max()));
    return true;
}

bool V1Input::read(int16_t& value) {
    return readNarrowed<int32_t>(*this, value);
}

bool V1Input::read(uint16_t& value) {
    return readNarrowed<uint32_t>(*this, value);
}

// Digits, a point, or both; false when there is no digit.
bool V1Input::takeMantissa(NumberText& text) {
    bool hasDigits = takeDigits(text);
    if (takeIf('.')) {
        text.append('.');
        // The operator doesn't short-circuit, so the digits after the point are taken even when
        // there were some before it. "5." and ".5" pass; "." fails.
        hasDigits |= takeDigits(text);
    }
    return hasDigits;
}

// Nothing, or "e" with an optional sign and digits; false for an "e" without digits.
bool V1Input::takeExponent(NumberText& text, bool& isNegative) {
    isNegative = false;
    if (!takeIf('e') && !takeIf('E')) return true;
    text.append('e');
    isNegative = takeSign();
    if (isNegative) text.append('-');
    return takeDigits(text);
}

bool V1Input::read(double& value) {
    if (!skipWhiteSpace()) return false;
    const bool negative = takeSign();
    NumberText text;
    bool negativeExponent = false;
    if (!takeMantissa(text) || !takeExponent(text, negativeExponent) || text.isTooLong()) return false;

    // Too large a number reads as infinite, too small a one as 0.
    const double magnitude = text.convert(negativeExponent ? 0.0 : HUGE_VAL);
    value = negative ? -magnitude : magnitude;
    return true;
}

bool V1Input::read(float& value) {
    double wide = 0;
    if (!read(wide)) return false;
    value = static_cast<float>(wide);
    return true;
}

// From after the opening quote. The end of the file closes the string too.
V1String V1Input::takeQuotedString() {
    V1String text;
    while (peek() != END && !takeIf('"')) {
        const char c = takeCountingLines();
        // A backslash escapes only a quote; before anything else it is kept as it is.
        text += c == '\\' && takeIf('"') ? '"' : c;
    }
    return text;
}

V1String V1Input::takeWord() {
    V1String word;
    while (peek() != END && !isV1Space(peek())) word += take();
    return word;
}

V1String V1Input::takeIdentifier() {
    V1String identifier;
    if (!V1Name::isIdentifierStartChar(peek())) return identifier;
    while (V1Name::isIdentifierChar(peek())) {
        const char c = take();
        // The rest of a long identifier is taken but dropped, or it would be read as the next
        // word.
        if (identifier.size() < MAX_V1_IDENTIFIER_LENGTH) identifier += c;
    }
    return identifier;
}

bool V1Input::read(V1String& text) {
    if (!skipWhiteSpace() || peek() == END) return false;
    text = takeIf('"') ? takeQuotedString() : takeWord();
    return true;
}

// An identifier that is absent still counts as success and gives an empty name, so callers must
// test for that. The text is interned because it ends with this call, while names and field data
// go on pointing at the characters.
bool V1Input::read(V1Name& name, bool identifier) {
    V1String text;
    if (identifier) {
        if (!skipWhiteSpace()) return false;
        text = takeIdentifier();
    } else if (!read(text)) {
        return false;
    }
    name = V1Name(registries_.names.insert(text));
    return true;
}

V1Name V1Input::readIdentifier() {
    V1Name name;
    read(name, true);
    return name;
}

void V1Input::addReference(V1Name name, V1Node& node) {
    // A later node of the same name replaces the earlier one for the references that follow. The
    // map doesn't own its nodes.
    references_[name] = &node;
    node.setName(registries_.names, name);
}

V1Node* V1Input::findReference(V1Name name) const {
    const auto found = references_.find(name);
    return found == references_.end() ? nullptr : found->second;
}

}  // namespace pelorin
