// The plug-in's resources: what it tells a browser about itself, and the node library.
#pragma once

#include <cstdint>

namespace pelorin {

inline constexpr uint32_t NODE_LIBRARY_RESOURCE_TYPE = 300, NODE_LIBRARY_RESOURCE_ID = 20;

}  // namespace pelorin
