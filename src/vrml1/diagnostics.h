// Both reporters format as printf does, and write to the standard error file.
#pragma once

namespace pelorin {

class V1Input;

struct V1ReadError {
    // Answers false, which is what a reader that posts answers too.
    [[gnu::format(printf, 2, 3)]] static bool post(const V1Input& in, const char* format, ...);
};

struct V1DebugError {
    [[gnu::format(printf, 2, 3)]] static void post(const char* methodName, const char* format, ...);
};

}  // namespace pelorin
