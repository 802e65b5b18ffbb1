/*
 * Copies a file into a new temporary one and ties that file's life to a TempCopy. Ownership of the
 * name is taken before any data is copied, so a copy that fails is removed on the way out and the
 * caller gets an empty object.
 */
#include "host/temp_copy.h"

#include <iostream>
#include <vector>

#include "platform/runtime/temp_files.h"

namespace pelorin {
namespace {

constexpr size_t MAX_EXTENSION_LENGTH = 3;
constexpr size_t COPY_BLOCK_SIZE = 65536;

std::string_view shortExtension(std::string_view fileName) {
    // Searching for both marks keeps a dot in a folder's name from counting: "a.b/world" has no
    // extension, while "world.html" gives "htm".
    const size_t mark = fileName.find_last_of("./");
    if (mark == std::string_view::npos || fileName[mark] != '.') return {};
    return fileName.substr(mark + 1, MAX_EXTENSION_LENGTH);
}

void copyBlocks(std::FILE* source, std::FILE* destination) {
    std::vector<char> block(COPY_BLOCK_SIZE);
    while (const size_t count = std::fread(block.data(), 1, block.size(), source)) {
        if (std::fwrite(block.data(), 1, count, destination) != count) return;
    }
}

bool copyFile(const char* sourceName, File destination) {
    const File source = openFile(sourceName, "rb");
    if (source && destination) copyBlocks(source.get(), destination.get());
    const bool read = source && !std::ferror(source.get());
    // Buffered data may reach the disk only on closing, so the result of the close decides whether
    // the copy was written.
    const bool written = destination && closeFile(std::move(destination));
    if (read && written) return true;

    std::cerr << "file copy error\n";
    if (!read) std::cerr << "file read error\n";
    if (!written) std::cerr << "file write error\n";
    return false;
}

}  // namespace

TempCopy::~TempCopy() {
    if (!name_.empty()) removeFile(name_);
}

TempCopy& TempCopy::operator=(TempCopy&& other) noexcept {
    // The inner exchange empties the source, the outer one puts its name here, and the old name's
    // file is removed when this object goes. Assigning an object to itself ends with the name back
    // in place.
    const TempCopy replaced(std::exchange(name_, std::exchange(other.name_, {})));
    return *this;
}

TempCopy makeTempCopy(const char* fileName) {
    TempFile file = createTempFile("copy", shortExtension(fileName));
    TempCopy copy(std::move(file.name));
    return copyFile(fileName, std::move(file.stream)) ? std::move(copy) : TempCopy();
}

}  // namespace pelorin
