/*
 * Times code against baselines with Google Benchmark, prints the ratios as a table and exits with
 * 1 when a row that ran misses its limit or fails. Constructing a comparison adds a row and
 * registers its benchmarks, so this has to happen before main starts the run. Figures and errors
 * then meet the rows again by name: the reporter files timed results under the name each side was
 * registered with, while a memory benchmark writes its two figures itself. printTable reads them
 * once the run is over.
 */
#include "comparison.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string_view>
#include <thread>
#include <vector>

#include "support/gl_window.h"

namespace pelorin::bench {
namespace {

constexpr int REPETITIONS = 5;
constexpr const char* MEGABYTES = "MB";

struct Row {
    std::string name;
    double limit;
    const char* unit;
};

// The list is made on first use, because comparisons at namespace scope in other source files may
// add rows before the globals of this one are constructed.
std::vector<Row>& rows() {
    static std::vector<Row> all;
    return all;
}

// By "<row>/ours" and "<row>/baseline".
std::map<std::string, double> results;
// Why a measurement gave no result, by the same names.
std::map<std::string, std::string> errors;

// Keeps the best repetition: whatever else the machine does can only add time.
class BestTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) errors.try_emplace(run.run_name.function_name, run.error_message);
            // Repetitions also give a mean, a median and a standard deviation as runs of their
            // own. A standard deviation is often far smaller than any time and would win the
            // minimum.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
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

std::string cpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        // The line reads like "model name : X", so the text starts two characters after the colon.
        if (line.starts_with("model name")) return line.substr(line.find(':') + 2);
    }
    return "an unknown processor";
}

std::string openGLRenderer() {
    // glGetString answers only while a context is current, so the window has to live until both
    // strings are copied into the result.
    const test::GLWindow window;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?");
}

void printMachine() {
    std::printf("%u processors (%s); %s\n\n", std::thread::hardware_concurrency(), cpuModel().c_str(),
                openGLRenderer().c_str());
}

// Enough digits that a ratio which misses its limit does not look as if it met it.
int digitsFor(double ratio, double limit) {
    constexpr int LEAST = 2, MOST = 6;
    int digits = LEAST;
    // With a limit of 1.5, a ratio of 1.5004 rounds to 1.50 and then 1.500, both of which look
    // like a pass, so it is printed as 1.5004. A ratio within the limit keeps two digits.
    while (digits < MOST && ratio > limit && std::round(ratio * std::pow(10, digits)) <= limit * std::pow(10, digits)) {
        ++digits;
    }
    return digits;
}

// The result column: "pass", "MISS", or why there is no ratio. A memory row that misses says by how many bytes.
std::string verdict(const Row& row, double ours, double baseline) {
    for (const char* side : {"/ours", "/baseline"}) {
        // An error outranks the figures, since a side can fail in one repetition and still have a
        // time from another.
        if (const auto error = errors.find(row.name + side); error != errors.end()) return "FAILED: " + error->second;
    }
    if (ours <= row.limit * baseline) return "pass";
    if (row.unit != std::string_view(MEGABYTES)) return "MISS";
    // The figures are in millions of bytes: 10.00005 against 10 with a limit of 1 is a miss by 50
    // bytes.
    return "MISS by " + std::to_string(std::llround((ours - row.limit * baseline) * 1e6)) + " bytes";
}

// True when every row that ran is within its limit.
bool printTable() {
    std::puts("| what | ours | baseline | ratio | limit | result |\n| --- | ---: | ---: | ---: | ---: | --- |");
    bool allPassed = true;
    for (const Row& row : rows()) {
        const auto ours = results.find(row.name + "/ours");
        const auto baseline = results.find(row.name + "/baseline");
        const bool measured = ours != results.end() && baseline != results.end();
        const bool ran = measured || errors.contains(row.name + "/ours") || errors.contains(row.name + "/baseline");
        if (!ran) continue;  // left out by --benchmark_filter
        const double ratio = measured ? ours->second / baseline->second : 0;
        // Without both figures the row got here through an error, so verdict returns that before
        // it compares the zeros, which would pass.
        const std::string result = measured ? verdict(row, ours->second, baseline->second) : verdict(row, 0, 0);
        allPassed = allPassed && result == "pass";
        if (!measured) {
            std::printf("| %s | | | | %g | %s |\n", row.name.c_str(), row.limit, result.c_str());
            continue;
        }
        std::printf("| %s | %.1f %s | %.1f %s | %.*f | %g | %s |\n", row.name.c_str(), ours->second, row.unit,
                    baseline->second, row.unit, digitsFor(ratio, row.limit), ratio, row.limit, result.c_str());
    }
    return allPassed;
}

}  // namespace

Comparison::Comparison(const std::string& name, double limit, const Measurement& ours, const Measurement& baseline) {
    rows().push_back({name, limit, "ms"});
    addTimed(name + "/ours", ours);
    addTimed(name + "/baseline", baseline);
}

MemoryComparison::MemoryComparison(const std::string& name, double limit, const std::function<Bytes()>& measure) {
    rows().push_back({name, limit, MEGABYTES});
    // The benchmark runs long after this constructor has returned, so it holds copies of the name
    // and the function.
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
    pelorin::bench::printMachine();
    pelorin::bench::BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return pelorin::bench::printTable() ? 0 : 1;
}
