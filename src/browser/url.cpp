/*
 * Takes URLs apart and joins them again as text; only urlOfArgument asks the file system, to
 * resolve a path. split cuts a URL into pieces that keep their punctuation, so that resolveURL can
 * swap single pieces and simply append them. Percent escapes are read by leadingEscape and written
 * by escaped, whose caller decides what needs one.
 */
#include "browser/url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/runtime/strings.h"

namespace pelorin {
namespace {

constexpr size_t ESCAPE_LENGTH = 3;

// Together they make up the URL without its "#" part. Each keeps its punctuation: "http:", "//host", "/path", "?query".
struct URLPieces {
    std::string_view scheme, authority, path, query;
};

// Moves the front of the text into the result; an end of npos takes all that is left.
std::string_view takeUpTo(std::string_view& text, size_t end) {
    const std::string_view taken = text.substr(0, end);
    text.remove_prefix(taken.size());
    return taken;
}

size_t schemeLength(std::string_view url) {
    const auto* end = std::find_if(
        url.begin(), url.end(), [](unsigned char c) { return !std::isalnum(c) && c != '+' && c != '-' && c != '.'; });
    const bool isScheme = end != url.end() && *end == ':' && std::isalpha(static_cast<unsigned char>(url.front()));
    return isScheme ? end - url.begin() + 1 : 0;
}

URLPieces split(std::string_view url) {
    url = url.substr(0, url.find('#'));
    URLPieces pieces;
    pieces.scheme = takeUpTo(url, schemeLength(url));
    if (url.starts_with("//")) pieces.authority = takeUpTo(url, url.find_first_of("/?", 2));
    pieces.path = takeUpTo(url, url.find('?'));
    pieces.query = url;
    return pieces;
}

// The byte that the text begins by escaping, if it does.
std::optional<char> leadingEscape(std::string_view text) {
    if (text.size() < ESCAPE_LENGTH || text.front() != '%') return std::nullopt;
    const char* end = text.data() + ESCAPE_LENGTH;
    unsigned char byte = 0;
    // Both digits must be hexadecimal: "%4G" stops the parse early and is no escape.
    return std::from_chars(text.data() + 1, end, byte, 16).ptr == end ? std::optional<char>(byte) : std::nullopt;
}

// A "%" that begins no escape stands for itself.
std::string unescaped(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const std::optional<char> byte = leadingEscape(text);
        result += byte.value_or(text.front());
        text.remove_prefix(byte ? ESCAPE_LENGTH : 1);
    }
    return result;
}

// The condition is given the text from each character on.
template <class Condition>
std::string escaped(std::string_view text, Condition needsEscape) {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    std::string result;
    for (; !text.empty(); text.remove_prefix(1)) {
        // Unsigned, or bytes above 127 could give negative indexes; 0xC3 becomes "%C3".
        const auto byte = static_cast<unsigned char>(text.front());
        needsEscape(text) ? result += {'%', DIGITS[byte / 16], DIGITS[byte % 16]} : result += text.front();
    }
    return result;
}

bool beginsWithOneOf(std::string_view text, std::string_view characters) {
    return characters.find(text.front()) != std::string_view::npos;
}

}  // namespace

std::string schemeOf(std::string_view url) {
    const size_t length = schemeLength(url);
    return lowerCaseCopy(url.substr(0, length > 0 ? length - 1 : 0));
}

std::string urlOfArgument(const std::string& argument) {
    const URLPieces pieces = split(argument);
    // A scheme alone does not make a URL: "a:b.wrl" has neither a host nor a leading slash, and is
    // taken as a file name.
    if (!pieces.scheme.empty() && (!pieces.authority.empty() || pieces.path.starts_with('/'))) return argument;

    // ".." in a URL knows nothing of symbolic links, so the folder's are followed now.
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(argument, error);
    // Just the folder is resolved, so the file keeps the name that the user gave. If that fails,
    // the plain absolute path stays.
    if (const auto folder = std::filesystem::canonical(path.parent_path(), error); !error) {
        path = folder / path.filename();
    }
    // Escaping no more than it must keeps the name readable in the window.
    return "file://" + escaped(path.native(), [](std::string_view rest) { return beginsWithOneOf(rest, "%#?\\"); });
}

std::string resolveURL(std::string_view base, std::string_view reference) {
    const URLPieces from = split(base);
    URLPieces to = split(reference);
    // With the base's own scheme a reference may still be relative, as "http:c.wrl" is.
    if (!to.scheme.empty() && schemeOf(reference) != schemeOf(base)) return std::string(reference);

    std::string folder;
    if (to.authority.empty()) {
        to.authority = from.authority;
        if (to.path.empty()) {
            to.path = from.path;
            if (to.query.empty()) to.query = from.query;
        } else if (!to.path.starts_with('/')) {
            folder = std::string(from.path.substr(0, from.path.empty() ? 0 : from.path.rfind('/'))) + '/';
        }
    }
    return std::string(from.scheme).append(to.authority).append(folder).append(to.path).append(to.query);
}

std::optional<std::filesystem::path> localPathOf(std::string_view url) {
    const URLPieces pieces = split(url);
    const std::string host = lowerCaseCopy(pieces.authority);
    // Unescaped after the split, so that "%23" and "%3F" become characters of the name instead of
    // ending the path.
    const std::string path = unescaped(pieces.path);
    if (schemeOf(url) != "file" || !(host.empty() || host == "//" || host == "//localhost")) return std::nullopt;
    // "%00" turns into a zero byte, at which a C file name would end, so such a path names no
    // file.
    if (!path.starts_with('/') || path.find('\0') != std::string::npos) return std::nullopt;
    return std::filesystem::path(path).lexically_normal();
}

std::string escapedForRequest(std::string_view url) {
    const URLPieces pieces = split(url);
    const auto needsEscape = [](std::string_view rest) {
        // An escape already there is kept: "%20" does not become "%2520", while a lone "%" becomes
        // "%25".
        if (rest.front() == '%') return !leadingEscape(rest);
        return !std::isgraph(static_cast<unsigned char>(rest.front())) || beginsWithOneOf(rest, "\"<>\\^`{|}");
    };
    return std::string(pieces.scheme).append(pieces.authority) + escaped(pieces.path, needsEscape) +
           escaped(pieces.query, needsEscape);
}

// "/a.tar.gz?x" gives "gz"; a name without a dot, or with just a leading one, gives an empty
// string.
std::string extensionOf(std::string_view url) {
    const std::string extension = std::filesystem::path(unescaped(split(url).path)).extension();
    return extension.empty() ? extension : extension.substr(1);
}

}  // namespace pelorin
