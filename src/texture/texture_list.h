// Texture files gathered from folders, to choose from at random.
#pragma once

#include <memory>
#include <vector>

#include "texture/texture_file.h"

namespace pelorin {

// In paths "\" stands for "/". Patterns know "?" and "*" and match either case; the names that are added keep theirs.
class StringList {
public:
    virtual ~StringList() = default;

    int count() const { return static_cast<int>(texts_.size()); }
    const IString& operator[](int index) const { return texts_[index]; }

    void add(std::string_view text) { texts_.emplace_back(text); }
    // Ignores an index that is not in the list.
    void remove(int index);
    void clear() { texts_.clear(); }

    // Adds the plain files that match, in the order of their names.
    void scanDirectory(const IString& directory, const IString& pattern);
    // Then those of each subdirectory, unless it is a link or its name begins with ".".
    void scanDirectoryTree(const IString& directory, const IString& pattern);

    // The path is a directory, or ends in a pattern.
    void addMatching(std::string_view path, bool recursive);
    // A directory in front of the pattern is ignored.
    void addMatchingIn(std::string_view pattern, std::string_view directory, bool recursive);

private:
    void scan(const IString& directory, const IString& pattern, bool recursive);

    std::vector<IString> texts_;
};

struct TextureList : StringList {
    int current = -1;  // the file that was chosen last
};

// Names that fail to load leave the list. When none is found that loads, this gives the default texture.
std::unique_ptr<TextureFile> chooseRandomTexture(TextureList& list);

// "default.jpg" in the current directory, or null.
std::unique_ptr<TextureFile> loadDefaultTexture();

}  // namespace pelorin
