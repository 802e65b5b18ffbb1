#pragma once

namespace pelorin {

// Gives the heap's free memory back to the system. Any thread may call it, at any time.
void giveFreeHeapBack();

}  // namespace pelorin
