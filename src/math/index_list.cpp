/*
 * Splits an index list into runs in one pass, gathering the totals along the way.
 */
#include "math/index_list.h"

#include <algorithm>

namespace pelorin {

IndexScan scanIndices(std::span<const int32_t> indices, EmptyRuns emptyRuns) {
    IndexScan scan;
    for (uint32_t position = 0; position < indices.size(); ++position) {
        const uint32_t first = position;
        // Stops on an end mark, which the outer loop then skips, or at the list's end, so the last
        // run needs no mark. 0 1 2 -1 3 4 gives {0, 3} and {4, 2}.
        for (; position < indices.size() && indices[position] >= 0; ++position) {
            scan.maxIndex = std::max(scan.maxIndex, indices[position]);
        }
        const uint32_t count = position - first;
        if (count > 0 || emptyRuns == EmptyRuns::KEEP) scan.runs.push_back({first, count});
        scan.cornerCount += count;
    }
    return scan;
}

}  // namespace pelorin
