#pragma once

#include <filesystem>
#include <span>

#include "platform/window/geometry.h"

namespace pelorin {

// Writes the pictures, side by side, as a PNG file. Throws std::runtime_error when that fails.
void writeSnapshot(const std::filesystem::path& file, std::span<const PixelBlock> pictures);

}  // namespace pelorin
