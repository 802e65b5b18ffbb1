// Speed is stated as a ratio to a bare baseline from the same run, so that it means the same on every machine.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace pelorin::bench {

using Measurement = std::function<void(benchmark::State&)>;

// Define one at namespace scope to add a row to the table: `ours` should take at most `limit` times `baseline`.
struct Comparison {
    Comparison(const std::string& name, double limit, const Measurement& ours, const Measurement& baseline);
};

// The same for an amount of memory. `measure` gives the bytes used and the bytes that they are held against.
struct MemoryComparison {
    struct Bytes {
        double ours, baseline;
    };
    MemoryComparison(const std::string& name, double limit, const std::function<Bytes()>& measure);
};

}  // namespace pelorin::bench
