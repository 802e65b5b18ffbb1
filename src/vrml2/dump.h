#pragma once

#include <ostream>

namespace pelorin {

// The stream of the debug dumps, with a line begun at so many tabs.
std::ostream& dumpAt(int indent);

}  // namespace pelorin
