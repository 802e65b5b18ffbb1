#include "vrml1/diagnostics.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "vrml1/input.h"
#include "vrml1/input_limits.h"

namespace pelorin {
namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

bool isUnprintable(unsigned char c) {
    return c < ' ' || c == '\x7F';
}

// A character from the file may be a NUL or a line end, which would cut the message short or break its line, so such
// characters are written as escapes.
V1String withEscapes(std::string_view text) {
    V1String escaped;
    for (const unsigned char c : text) {
        if (isUnprintable(c)) {
            escaped += {'\\', 'x', HEX_DIGITS[c / 16], HEX_DIGITS[c % 16]};
        } else {
            escaped += static_cast<char>(c);
        }
    }
    escaped.resize(std::min(escaped.size(), MAX_V1_MESSAGE_LENGTH));
    return escaped;
}

[[gnu::format(printf, 1, 0)]] V1String formatMessage(const char* format, std::va_list arguments) {
    char message[MAX_V1_MESSAGE_LENGTH + 1];
    // The length counts a NUL that a "%c" wrote.
    const int length = std::vsnprintf(message, sizeof message, format, arguments);
    return withEscapes({message, std::min(static_cast<size_t>(std::max(length, 0)), MAX_V1_MESSAGE_LENGTH)});
}

}  // namespace

bool V1ReadError::post(const V1Input& in, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const V1String message = formatMessage(format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "VRML read error: %s\n\tOccurred at line %3" PRId64 "\n", message.c_str(), in.lineNumber());
    return false;
}

void V1DebugError::post(const char* methodName, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const V1String message = formatMessage(format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "VRML error in %s(): %s\n", methodName, message.c_str());
}

}  // namespace pelorin
