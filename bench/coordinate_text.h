// The text that both readers are timed on, and the bare loop that they are held against.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "math/gl_vector.h"

namespace pelorin::bench {

// Three numbers and a comma, on a line of their own.
std::string textOf(const Float3& point);

// 48 MB of such lines.
const std::string& coordinateText();

void convertWithStrtod(benchmark::State& state);

}  // namespace pelorin::bench
