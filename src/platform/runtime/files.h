// Files by name, on disk or in memory. A memory file is made by opening a name with the mode "wb, type=memory"; it
// hides a disk file of that name until it is removed. Everything here may be called from any thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/runtime/strings.h"

namespace pelorin {

// A write that would take a memory file beyond this size fails.
inline constexpr int64_t MAX_MEMORY_FILE_SIZE = int64_t{1} << 30;
inline constexpr const char* MEMORY_FILE_MODE = "wb, type=memory";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// As fopen; null on failure.
File openFile(const IString& name, std::string_view mode);

// Closes the file now, and tells whether everything written to it arrived.
bool closeFile(File file);

// Removes a memory file, a temporary file or any other. Those who have it open can read on.
bool removeFile(const IString& name);

// The path under which a library that opens files itself finds this one.
IString systemPath(const IString& name);

// The whole content; nothing when the file can't be read or is larger than MAX_MEMORY_FILE_SIZE.
std::optional<std::vector<uint8_t>> readWholeFile(const IString& name);

// Opens, writes and closes; false when any of these fails.
bool writeWholeFile(const IString& name, std::string_view mode, std::span<const uint8_t> content);

}  // namespace pelorin
