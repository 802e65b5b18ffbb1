#pragma once

#include <cstdint>

#include "platform/runtime/strings.h"

namespace pelorin {

using VRBool = bool;
using VRInt = int32_t;
using VRFloat = float;
using VRTime = long double;  // seconds
using VRName = IString;

}  // namespace pelorin
