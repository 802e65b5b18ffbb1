#pragma once

#include <cstdint>

namespace pelorin {

// Counts up steadily from an arbitrary start, and wraps around.
uint32_t millisecondCount();

void sleepMilliseconds(uint32_t milliseconds);

}  // namespace pelorin
