#include "comparison.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace pelorin::bench {
namespace {

constexpr int REPETITIONS = 5;

struct Row {
    std::string name;
    double limit;
    const char* unit;
};

std::vector<Row>& rows() {
    static std::vector<Row> all;
    return all;
}

// By "<row>/ours" and "<row>/baseline".
std::map<std::string, double> results;

// Keeps the best repetition: whatever else the machine does can only add time.
class BestTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const double time = run.GetAdjustedRealTime();
            double& best = results.try_emplace(run.run_name.function_name, time).first->second;
            best = std::min(best, time);
        }
    }
    bool ReportContext(const Context&) override { return true; }
};

void addTimed(const std::string& name, const Measurement& measurement) {
    benchmark::RegisterBenchmark(name.c_str(), measurement)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.3)
        ->Repetitions(REPETITIONS);
}

void printTable() {
    std::puts("| what | ours | baseline | ratio | limit | |\n| --- | ---: | ---: | ---: | ---: | --- |");
    for (const Row& row : rows()) {
        const auto ours = results.find(row.name + "/ours");
        const auto baseline = results.find(row.name + "/baseline");
        if (ours == results.end() || baseline == results.end()) continue;
        const double ratio = ours->second / baseline->second;
        std::printf("| %s | %.1f %s | %.1f %s | %.2f | %g | %s |\n", row.name.c_str(), ours->second, row.unit,
                    baseline->second, row.unit, ratio, row.limit, ratio <= row.limit ? "met" : "MISSED");
    }
}

}  // namespace

Comparison::Comparison(const std::string& name, double limit, const Measurement& ours, const Measurement& baseline) {
    rows().push_back({name, limit, "ms"});
    addTimed(name + "/ours", ours);
    addTimed(name + "/baseline", baseline);
}

MemoryComparison::MemoryComparison(const std::string& name, double limit, const std::function<Bytes()>& measure) {
    rows().push_back({name, limit, "MB"});
    benchmark::RegisterBenchmark(name.c_str(), [name, measure](benchmark::State& state) {
        for (auto _ : state) {
            const Bytes bytes = measure();
            results[name + "/ours"] = bytes.ours / 1e6;
            results[name + "/baseline"] = bytes.baseline / 1e6;
        }
    })->Iterations(1);
}

}  // namespace pelorin::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    pelorin::bench::BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    pelorin::bench::printTable();
}
