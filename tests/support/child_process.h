#pragma once

#include <sys/types.h>

#include <cstdint>

namespace pelorin::test {

// Waits for a child process, and kills it once it has run for so long. Answers its exit status, or 128 and the signal
// that ended it, as a shell does.
int awaitChild(pid_t child, uint32_t longestMilliseconds);

}  // namespace pelorin::test
