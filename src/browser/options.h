#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/window/geometry.h"

namespace pelorin {

inline constexpr int MAX_WORLD_SIDE = 8192, MAX_PAGE_WIDTH = 32767;  // pixels

// Paths and URLs are absolute: the plug-in changes the current folder.
struct Options {
    ISize pageSize;
    std::optional<int> frames;
    std::optional<uint32_t> frameTime;
    std::optional<std::filesystem::path> snapshot;
    std::vector<std::string> urls;
};

// The options; or the exit status, when the help or a complaint has been printed instead.
std::variant<Options, int> parseCommandLine(int argc, char** argv);

}  // namespace pelorin
