/*
 * Draws ids from one process-wide atomic counter, whose first increment gives 1, not
 * NO_DRAWING_PERIOD, and keeps the current one per thread.
 */
#include "platform/runtime/drawing_period.h"

#include <atomic>

namespace pelorin {
namespace {

std::atomic<DrawingPeriodId> lastPeriod = NO_DRAWING_PERIOD;
thread_local DrawingPeriodId periodOfThread = NO_DRAWING_PERIOD;

}  // namespace

void beginDrawingPeriod() {
    periodOfThread = ++lastPeriod;
}

void endDrawingPeriod() {
    periodOfThread = NO_DRAWING_PERIOD;
}

DrawingPeriodId currentDrawingPeriod() {
    return periodOfThread;
}

}  // namespace pelorin
