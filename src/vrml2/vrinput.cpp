/*
 * Turns a VRML file into tokens, and tokens into values. VRTokenBuffer reads the file in blocks
 * and cuts lines out of them; next() takes tokens from the current line and fetches another when
 * it runs out; the value readers convert the current token and step on. A token is a view into the
 * line or into stringToken, so it has to be used before next() or readLine() runs again.
 * checkHeader() comes before other reading, because it rewinds the file and moves to the first
 * token.
 */
#include "vrml2/vrinput.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>

#include "platform/runtime/files.h"
#include "vrml2/gunzip.h"

namespace pelorin {
namespace {

constexpr std::string_view HEADER = "#VRML V2.0 utf8";
constexpr size_t BLOCK_SIZE = 65535;

int32_t tempFileCounter = 0;

using CharacterSet = std::array<bool, 256>;

constexpr CharacterSet setOf(std::string_view characters) {
    CharacterSet set{};
    for (const unsigned char c : characters) set[c] = true;
    return set;
}

// Tabs have become spaces by the time a line is scanned, and a NUL ends it.
constexpr CharacterSet SEPARATORS = setOf(" ,");
constexpr CharacterSet BRACKETS = setOf("[]{}");
// The length is given because the NUL belongs to the set. A view made from the literal alone would
// stop before it, and the scan of a word would run past the end of the line.
constexpr CharacterSet WORD_ENDS = setOf({" ,\"#[]{}\0", 9});

bool contains(const CharacterSet& set, char c) {
    return set[static_cast<unsigned char>(c)];
}

bool isPrintable(char c) {
    return c >= ' ' && c <= '~';
}

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// The whole text as a number, by one of the C library's conversions in the "C" locale.
template <class Convert>
auto convertWhole(std::string_view text, Convert convert) {
    // Made once and kept. Under the user's locale a decimal comma might be expected where the file
    // has a point.
    static const locale_t plainLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const IString terminated(text);
    char* end = nullptr;
    const auto value = convert(terminated.c_str(), &end, plainLocale);
    return *end == '\0' ? std::optional(value) : std::nullopt;
}

// Several times as fast, but knows only plain decimal numbers.
template <class Number>
bool convertQuickly(std::string_view text, Number& value) {
    // from_chars refuses a leading plus sign and stops at the x of 0x10, so such text fails here
    // and goes to the slower conversion.
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    return error == std::errc() && end == text.end();
}

std::optional<double> toReal(std::string_view text) {
    double value = 0;
    return convertQuickly(text, value) ? value : convertWhole(text, strtod_l);
}

// Decimal, hexadecimal after "0x", or octal after "0".
std::optional<long long> toInteger(std::string_view text) {
    const std::string_view digits = text.substr(text.front() == '-');
    // A lone 0 is decimal. 010 is not, and comes out as 8; -0x10 gives -16, and 08 is refused
    // because the conversion stops at the 8.
    const bool isDecimal = digits.size() <= 1 || digits.front() != '0';
    if (long long value = 0; isDecimal && convertQuickly(text, value)) return value;
    return convertWhole(text, [](const char* start, char** end, locale_t in) { return strtoll_l(start, end, 0, in); });
}

template <class Narrow>
Narrow saturated(int64_t value) {
    return std::clamp<int64_t>(value, std::numeric_limits<Narrow>::min(), std::numeric_limits<Narrow>::max());
}

}  // namespace

// Cuts a file into lines of printable characters.
struct VRTokenBuffer {
    File file;
    IString tmpFile;  // the decompressed copy; empty when the given file is read directly

    std::array<char, BLOCK_SIZE> block;
    const char* readPos = nullptr;
    const char* blockEnd = nullptr;

    IString line;
    const char* tokenPos = line.c_str();
    int32_t lineNumber = 0;  // a run of line ends counts once
    IString stringToken;     // a string may span lines, so its token can't point into one

    // Reads a block only when the last one is used up; after true, *readPos may be looked at. A
    // file that could not be opened counts as empty.
    bool hasInput() {
        if (readPos != blockEnd) return true;
        readPos = block.data();
        blockEnd = readPos + (file ? std::fread(block.data(), 1, block.size(), file.get()) : 0);
        return readPos != blockEnd;
    }

    void copyUpToLineEnd() {
        while (hasInput() && !isLineEnd(*readPos)) {
            // Printable text is copied a run at a time, and a run cut off by the end of the block
            // goes on after the refill. Other bytes, such as those of an accented letter in UTF-8,
            // are dropped.
            const char* runEnd = std::find_if_not(readPos, blockEnd, [](char c) { return isPrintable(c); });
            if (runEnd != readPos) {
                line.append(readPos, runEnd - readPos);
                readPos = runEnd;
            } else if (*readPos++ == '\t') {
                line += ' ';
            }
        }
    }

    bool readLine() {
        line.clear();
        // Lines left without characters are passed over, so an empty line afterwards means the end
        // of the text.
        while (line.empty() && hasInput()) {
            copyUpToLineEnd();
            while (hasInput() && isLineEnd(*readPos)) ++readPos;
            ++lineNumber;
        }
        tokenPos = line.c_str();
        return !line.empty();
    }

    void rewind() {
        std::rewind(file.get());
        readPos = blockEnd = nullptr;
        lineNumber = 0;
    }
};

IString makeTempFileName() {
    return "bkf" + std::to_string(++tempFileCounter) + ".wrl";
}

VRInput::VRInput(const IString& fileName) : buffer_(std::make_unique<VRTokenBuffer>()) {
    const IString copy = makeTempFileName();
    const bool copied = gunzipToMemoryFile(fileName, copy) == 0;
    if (copied) buffer_->tmpFile = copy;
    buffer_->file = openFile(copied ? copy : fileName, "rb");
}

VRInput::~VRInput() {
    buffer_->file.reset();
    if (!buffer_->tmpFile.empty() && !removeFile(buffer_->tmpFile)) std::cerr << "tmpFile not removed" << std::endl;
}

bool VRInput::checkHeader() {
    if (!buffer_->file) return false;
    buffer_->rewind();
    if (!readLine() || !buffer_->line.starts_with(HEADER)) return false;
    // The header begins with #, so next() passes over it as a comment. If nothing follows, the
    // header still counts and there is just no token.
    next();
    return true;
}

bool VRInput::readLine() {
    token_ = {};
    return buffer_->readLine();
}

bool VRInput::next() {
    const char* start = buffer_->tokenPos;
    for (;; start = buffer_->tokenPos) {
        while (contains(SEPARATORS, *start)) ++start;
        // A # drops the rest of the line. One inside a string doesn't get here, because scanString
        // reads on to the closing quote.
        if (*start != '\0' && *start != '#') break;
        if (!readLine()) return false;
    }

    const char* end = start + 1;
    if (*start == '"') {
        buffer_->tokenPos = end;
        scanString();
        return true;
    }
    // A bracket is a token by itself and also ends a word, so children[DEF gives three tokens.
    if (!contains(BRACKETS, *start)) {
        while (!contains(WORD_ENDS, *end)) ++end;
    }
    token_ = {start, end};
    buffer_->tokenPos = end;
    return true;
}

// From just behind the opening quote. The lines of a string are joined with nothing between them.
void VRInput::scanString() {
    IString& text = buffer_->stringToken.assign(1, '"');
    do {
        const char* start = buffer_->tokenPos;
        const char* end = start;
        while (*end != '\0' && *end != '"') end += end[0] == '\\' && end[1] == '"' ? 2 : 1;

        // Adding closed takes in the quote as well. If the text ends first, the token is what was
        // read, without a closing quote.
        const bool closed = *end == '"';
        buffer_->tokenPos = end + closed;
        text.append(start, buffer_->tokenPos);
        if (closed) break;
    } while (readLine());
    // Set last, because readLine() clears it.
    token_ = text;
}

bool VRInput::accept(std::string_view expected) {
    if (token_ != expected) return false;
    next();
    return true;
}

// Brackets and braces count alike. From 1 [ 2 ] ] x the depth goes 1, 2, 2, 1, 0, and the reader
// ends on x. A string "]" keeps its quotes and so doesn't count.
bool VRInput::skipBlock() {
    for (int64_t depth = 1; hasToken();) {
        if (token_ == "[" || token_ == "{") ++depth;
        if (token_ == "]" || token_ == "}") --depth;
        next();
        if (depth < 1) return true;
    }
    return false;
}

bool VRInput::readName(VRName& out) {
    if (!hasToken()) {
        std::cerr << "No data for VRName" << std::endl;
        return false;
    }
    out = token_;
    next();
    return true;
}

bool VRInput::readTime(VRTime& out) {
    if (!hasToken()) return false;
    const auto value = convertWhole(token_, strtold_l);
    if (!value) return reject("VRTime", token_);
    out = *value;
    next();
    return true;
}

bool VRInput::readFloat(VRFloat& out) {
    if (!hasToken()) return false;
    const auto value = toReal(token_);
    if (!value) return reject("VRFloat", token_, ' ' + buffer_->line.substr(0, MAX_QUOTED_LINE));
    out = static_cast<VRFloat>(*value);
    next();
    return true;
}

bool VRInput::readInteger(int64_t& out) {
    if (!hasToken()) return false;
    const auto value = toInteger(token_);
    if (!value) return reject("VRInt", token_);
    out = *value;
    next();
    return true;
}

bool VRInput::readInt(VRInt& out) {
    int64_t value = 0;
    if (!readInteger(value)) return false;
    // 3000000000 becomes 2147483647.
    out = saturated<VRInt>(value);
    return true;
}

bool VRInput::readPixel(uint32_t& out) {
    int64_t value = 0;
    if (!readInteger(value)) return false;
    // 0xFF8040FF stays whole, where readInt would give 2147483647. A negative number keeps its
    // 32-bit pattern: -1 is 0xFFFFFFFF, and anything below -2147483648 becomes 0x80000000.
    out = value < 0 ? static_cast<uint32_t>(saturated<VRInt>(value)) : saturated<uint32_t>(value);
    return true;
}

bool VRInput::readBool(VRBool& out) {
    if (!hasToken()) return false;
    if (token_ == "TRUE" || token_ == "FALSE") {
        out = token_ == "TRUE";
    } else if (const auto number = toInteger(token_); !number) {
        return reject("VRBool", token_, " (must be TRUE or FALSE)");
    } else if (*number != 0 && *number != 1) {
        return reject("VRBool", std::to_string(saturated<VRInt>(*number)), " (must be 0 or 1)");
    } else {
        out = *number == 1;
    }
    next();
    return true;
}

int32_t VRInput::lineNumber() const {
    return buffer_->lineNumber;
}

bool VRInput::reject(const char* type, std::string_view value, std::string_view remark) {
    // Printed before next(), which may change both the line number and the text behind value.
    std::cerr << std::to_string(lineNumber()) << " Illegal value for " << type << ": " << value << remark << std::endl;
    next();
    return false;
}

}  // namespace pelorin
