/*
 * Copies text with capitals lowered or backslashes turned round; bytes above 127, as in UTF-8
 * sequences, pass through unchanged.
 */
#include "platform/runtime/strings.h"

#include <algorithm>

namespace pelorin {

IString lowerCaseCopy(std::string_view text) {
    IString copy(text);
    for (char& c : copy) {
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    }
    return copy;
}

IString withForwardSlashes(std::string_view text) {
    IString copy(text);
    std::replace(copy.begin(), copy.end(), '\\', '/');
    return copy;
}

}  // namespace pelorin
