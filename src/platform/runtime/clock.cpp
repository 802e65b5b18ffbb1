/*
 * Reads a monotonic clock and sleeps; cutting the count to 32 bits makes it wrap after about 49.7
 * days of milliseconds.
 */
#include "platform/runtime/clock.h"

#include <chrono>
#include <thread>

namespace pelorin {

uint32_t millisecondCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void sleepMilliseconds(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace pelorin
