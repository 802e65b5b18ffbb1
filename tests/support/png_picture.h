#pragma once

#include <filesystem>

#include "support/picture.h"

namespace pelorin::test {

// The picture in a PNG file, such as a snapshot of pelorin's; empty when the file can't be read.
Picture readPngPicture(const std::filesystem::path& file);

}  // namespace pelorin::test
