#pragma once

namespace pelorin {

// Start-up: gives every node type its behaviour.
void initProcesses();
// Shut-down, when no world is left.
void termProcesses();

}  // namespace pelorin
