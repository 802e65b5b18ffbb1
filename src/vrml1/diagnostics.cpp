#include "vrml1/diagnostics.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "vrml1/input.h"
#include "vrml1/input_limits.h"

namespace pelorin {
namespace {

[[gnu::format(printf, 1, 0)]] V1String formatMessage(const char* format, std::va_list arguments) {
    char message[MAX_V1_MESSAGE_LENGTH + 1];
    std::vsnprintf(message, sizeof message, format, arguments);
    return message;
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
