// Files by URL. The host fetches them; nothing here waits, so whoever is told to wait asks again later.
#pragma once

#include <functional>
#include <string_view>

#include "vrml2/value_fields.h"

namespace pelorin {

struct WorldState;

// The two answers that are not the name of a local file.
inline constexpr const char* URL_WAIT = "WAIT";
inline constexpr const char* URL_ERROR = "ERROR";

// The host supplies this at start-up. Without one, every answer is URL_ERROR.
using URLRequester = IString (*)(const IString& url);
void setURLRequester(URLRequester requester);

IString requestURL(const IString& url);
// Asks for base + "/" + relative, just so.
IString requestRelativeURL(const IString& base, const IString& relative);

enum class FetchResult { PENDING, FOUND, FAILED };

// Answers whether the local file, fetched from this URL, is of use.
using FileAcceptor = std::function<bool(const IString& file, const IString& url)>;

// Tries the URLs in order until a file is accepted or one has yet to come. Each is tried relative to the folder of the
// inline world whose file gave the list (the file of the list's owner), then relative to the world's base URL, and then
// as written.
FetchResult fetchFirstUsable(const VRMFString& urls, WorldState& state, const FileAcceptor& accept);

}  // namespace pelorin
