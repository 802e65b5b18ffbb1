#include "platform/runtime/heap.h"

#include <malloc.h>

#include <mutex>

namespace pelorin {

// The C library sets its heap up on the first trim if nothing has allocated through it yet, as in a checked build
// whose checker serves every allocation; two threads setting it up at once corrupt it. So trims take turns.
void giveFreeHeapBack() {
    static std::mutex trimming;
    const std::lock_guard lock(trimming);
    malloc_trim(0);
}

}  // namespace pelorin
