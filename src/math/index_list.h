// Lists of point numbers in which a negative entry ends a face or a polyline.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pelorin {

// One face or polyline: where it stands in its list.
struct IndexRun {
    uint32_t first = 0;
    uint32_t count = 0;
};

// Whether an end mark at the start, or straight after another, makes a run of its own.
enum class EmptyRuns { SKIP, KEEP };

struct IndexScan {
    std::vector<IndexRun> runs;
    size_t cornerCount = 0;  // entries that are not end marks
    int32_t maxIndex = -1;
};

IndexScan scanIndices(std::span<const int32_t> indices, EmptyRuns emptyRuns);

}  // namespace pelorin
