#pragma once

#include <cstdint>

namespace pelorin {

// A drawing period is the time for which one thread draws with one GL context. All display lists go when it ends, so a
// list number means something only within the period in which it was made. No two periods of a process share an id.
using DrawingPeriodId = uint64_t;
inline constexpr DrawingPeriodId NO_DRAWING_PERIOD = 0;

// All three concern the calling thread.
void beginDrawingPeriod();
void endDrawingPeriod();
DrawingPeriodId currentDrawingPeriod();

}  // namespace pelorin
