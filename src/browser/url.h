// URLs as worlds write them, which is not always as the standards would.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pelorin {

// In lower case; empty for a relative reference.
std::string schemeOf(std::string_view url);

// The absolute URL of a world that the user named by a path or a URL.
std::string urlOfArgument(const std::string& argument);

// The absolute URL that a reference in the document at `base` means.
std::string resolveURL(std::string_view base, std::string_view reference);

// The file that a file URL names; nothing for any other URL, or one of another machine.
std::optional<std::filesystem::path> localPathOf(std::string_view url);

// Without its "#" part, and with everything escaped that may not stand in a request.
std::string escapedForRequest(std::string_view url);

// Of the last name in the URL's path, without the dot.
std::string extensionOf(std::string_view url);

}  // namespace pelorin
