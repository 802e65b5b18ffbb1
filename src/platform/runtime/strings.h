#pragma once

#include <string>
#include <string_view>

namespace pelorin {

using IString = std::string;

// Changes only the letters A to Z, whatever the locale.
IString lowerCaseCopy(std::string_view text);

// The text with every "\" turned into "/".
IString withForwardSlashes(std::string_view text);

}  // namespace pelorin
