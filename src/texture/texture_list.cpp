/*
 * Collects the paths of matching files from folders and loads a random one of them as a texture.
 * The ways of adding by pattern split their input into a directory and a name pattern and meet in
 * scan, which searches one folder or a whole tree. The random choice shrinks the list as it goes,
 * and falls back on the default texture when its tries are used up.
 */
#include "texture/texture_list.h"

#include <fnmatch.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <random>

#include "platform/runtime/clock.h"

namespace pelorin {
namespace {

namespace fs = std::filesystem;

constexpr int MAX_RANDOM_TRIES = 50;

// None when the directory can't be read.
std::vector<fs::directory_entry> sortedEntries(const IString& directory) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    // An error ends the loop without an exception, and the entries found up to then are kept. The
    // sorting below is needed because a directory is listed in no particular order.
    for (fs::directory_iterator next(directory, error); !error && next != fs::end(next); next.increment(error)) {
        entries.push_back(*next);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool matches(const IString& name, const IString& pattern) {
    IString escaped;
    // fnmatch would take "[" as the start of a character set. Escaped, the pattern "a[1]*" finds
    // the file "a[1].jpg".
    for (const char c : pattern) escaped += c == '[' ? "\\[" : IString{c};
    return fnmatch(escaped.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

// Just after the last "/", or 0.
size_t startOfName(const IString& path) {
    return path.rfind('/') + 1;
}

std::unique_ptr<TextureFile> loadOrNull(const IString& name) {
    auto texture = std::make_unique<TextureFile>();
    return texture->load(name) ? std::move(texture) : nullptr;
}

}  // namespace

void StringList::remove(int index) {
    if (index >= 0 && index < count()) texts_.erase(texts_.begin() + index);
}

void StringList::scanDirectory(const IString& directory, const IString& pattern) {
    for (const fs::directory_entry& entry : sortedEntries(directory)) {
        std::error_code error;
        // Unlike the search for subdirectories, this follows links, so a link to a plain file is
        // added; a broken link only sets the error and is passed over.
        if (entry.is_regular_file(error) && matches(entry.path().filename(), pattern)) add(entry.path().native());
    }
}

// Links are not followed, so this goes only as deep as the folders themselves; and no folder whose path is longer
// than PATH_MAX (4,096 bytes) can be read, which stops it after about 2,000 levels.
void StringList::scanDirectoryTree(const IString& directory, const IString& pattern) {
    scanDirectory(directory, pattern);
    for (const fs::directory_entry& entry : sortedEntries(directory)) {
        std::error_code error;
        const bool isHidden = entry.path().filename().native().starts_with('.');
        if (!isHidden && fs::is_directory(entry.symlink_status(error))) scanDirectoryTree(entry.path(), pattern);
    }
}

void StringList::addMatching(std::string_view path, bool recursive) {
    const IString whole = withForwardSlashes(path);
    const size_t wildcard = whole.find_first_of("?*");
    // Splits where the last name begins: "pics/a*.jpg" gives "pics/" and "a*.jpg". Without a
    // wildcard the whole path is the directory.
    const size_t split = wildcard == IString::npos ? whole.size() : std::min(wildcard, startOfName(whole));
    scan(whole.substr(0, split), wildcard == IString::npos ? "*" : whole.substr(split), recursive);
}

void StringList::addMatchingIn(std::string_view pattern, std::string_view directory, bool recursive) {
    const IString whole = withForwardSlashes(pattern);
    scan(withForwardSlashes(directory), whole.substr(startOfName(whole)), recursive);
}

void StringList::scan(const IString& directory, const IString& pattern, bool recursive) {
    // A bare pattern such as "*.jpg" leaves no directory and means the current one.
    const IString place = directory.empty() ? "." : directory;
    recursive ? scanDirectoryTree(place, pattern) : scanDirectory(place, pattern);
}

std::unique_ptr<TextureFile> chooseRandomTexture(TextureList& list) {
    // A generator of our own, since rand()'s belongs to the browser.
    std::mt19937 random(std::time(nullptr) + millisecondCount());
    // Each failure removes one name, and there are no more tries than names at the start, so the
    // list is never empty when the remainder is taken. The limit keeps a long list of bad files
    // from being tried to its end.
    for (int tries = std::min(list.count(), MAX_RANDOM_TRIES); tries > 0; --tries) {
        const int index = static_cast<int>(random() % list.count());
        if (auto texture = loadOrNull(list[index])) {
            list.current = index;
            return texture;
        }
        list.remove(index);
        // Keeps current on the same file when an earlier one goes: after removing index 2, a
        // current of 5 becomes 4.
        if (list.current > index) --list.current;
    }
    return loadDefaultTexture();
}

std::unique_ptr<TextureFile> loadDefaultTexture() {
    return loadOrNull("default.jpg");
}

}  // namespace pelorin
