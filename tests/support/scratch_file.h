#pragma once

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

std::string gzipped(std::string_view content);

// The text, so many times over.
std::string repeated(std::string_view text, int times);

}  // namespace pelorin::test
