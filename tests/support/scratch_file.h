#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pelorin::test {

// A file on disk with the given content, removed at the end of the scope.
class ScratchFile {
public:
    explicit ScratchFile(std::string_view content, std::string_view extension = "wrl");
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// A folder of the test's own under the temporary folder, removed with all it holds at the end of the scope.
class ScratchFolder {
public:
    // The folder's name begins with the prefix, which may hold capitals and spaces.
    explicit ScratchFolder(std::string_view prefix = "pelorin-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole content of a file, empty when it cannot be read.
std::string contentOf(const std::filesystem::path& file);

std::string gzipped(std::string_view content);

// The text, so many times over.
std::string repeated(std::string_view text, int times);

// The texts one after another, made in one allocation.
std::string joined(std::initializer_list<std::string_view> texts);

}  // namespace pelorin::test
