/*
 * Creates temporary files in one folder that is made on demand and removed when empty. folderLock
 * is held from choosing the folder until the file in it exists, so removeTempFolderIfEmpty cannot
 * take the folder away in between.
 */
#include "platform/runtime/temp_files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace pelorin {
namespace {

std::mutex folderLock;
IString parentFolder;  // absolute; empty unless resolved
IString folder;        // empty while there is none
uint64_t filesMade = 0;

IString lettersAndDigits(std::string_view text) {
    IString kept = lowerCaseCopy(text);
    std::erase_if(kept, [](char c) { return !(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9'); });
    return kept;
}

IString absoluteTempDir() {
    const char* setting = std::getenv("TMPDIR");
    std::error_code error;
    const auto parent = std::filesystem::absolute(setting && *setting ? setting : "/tmp", error);
    return error ? IString() : IString(parent);
}

IString makePrivateFolder() {
    const IString parent = parentFolder.empty() ? absoluteTempDir() : parentFolder;
    if (parent.empty()) return {};
    // mkdtemp replaces the six X in place and makes the folder accessible to its owner alone.
    IString name = std::filesystem::path(parent) / "pelorin-XXXXXX";
    return mkdtemp(name.data()) ? name : IString();
}

}  // namespace

TempFile createTempFile(std::string_view prefix, std::string_view extension) {
    const std::lock_guard lock(folderLock);
    if (folder.empty()) folder = makePrivateFolder();
    if (folder.empty()) return {};

    // The count never restarts, so the same prefix gives a new name each time: "Map 1" with
    // extension ".TMP" becomes "map13.tmp" for the third file.
    IString name = folder + '/' + lettersAndDigits(prefix) + std::to_string(++filesMade);
    if (const IString suffix = lettersAndDigits(extension); !suffix.empty()) name += '.' + suffix;
    File stream = openFile(name, "wbx");
    if (!stream) return {};
    return {std::move(name), std::move(stream)};
}

void removeTempFolderIfEmpty() {
    const std::lock_guard lock(folderLock);
    // rmdir refuses a folder that still holds something, which serves as the test for empty.
    if (!folder.empty() && rmdir(folder.c_str()) == 0) folder.clear();
}

void resolveTempFolderParent() {
    const std::lock_guard lock(folderLock);
    parentFolder = absoluteTempDir();
}

}  // namespace pelorin
