#include <fstream>
#include <string>

#include "comparison.h"
#include "coordinate_text.h"
#include "platform/runtime/files.h"
#include "platform/runtime/heap.h"
#include "support/worlds.h"
#include "vrml2/gunzip.h"

namespace pelorin::bench {
namespace {

// The plug-in unpacks a world once for whichever reader takes it, and the reader then makes a copy of its own.
constexpr int COPIES_IN_MEMORY = 2;

std::string coordinateWorld() {
    return test::VRML2_HEADER + "Coordinate { point [" + coordinateText() + "] }";
}

void loadAndDestroy(const test::ScratchFile& file) {
    constexpr const char* UNPACKED = "vrml.wrl";
    test::startSceneModel();
    gunzipToMemoryFile(file.name(), UNPACKED);
    VRWorld world;
    if (!world.load(UNPACKED, "")) throw std::runtime_error("the world was not read");
    removeFile(UNPACKED);
}

void loadCoordinates(benchmark::State& state) {
    const test::ScratchFile file(coordinateWorld());
    for (auto _ : state) loadAndDestroy(file);
}

// A line of the kernel's report on this process.
double statusInBytes(const std::string& label) {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string word; status >> word;) {
        if (word == label) status >> kilobytes;
    }
    return kilobytes * 1024;
}

// Memory files do not show in a process's resident size, so they are added.
MemoryComparison::Bytes memoryForCoordinates() {
    const test::ScratchFile file(coordinateWorld());
    const auto fileSize = static_cast<double>(coordinateText().size());
    giveFreeHeapBack();
    std::ofstream("/proc/self/clear_refs") << "5";  // resets the high-water mark
    const double before = statusInBytes("VmRSS:");
    loadAndDestroy(file);
    return {statusInBytes("VmHWM:") - before + COPIES_IN_MEMORY * fileSize, fileSize};
}

Measurement loadRoutedNodes(int count) {
    return [count](benchmark::State& state) {
        std::string text = test::VRML2_HEADER;
        for (int i = 0; i < count; ++i) {
            const std::string name = "N" + std::to_string(i), next = "N" + std::to_string((i + 1) % count);
            text +=
                test::joined({"DEF ", name, " Transform {} ROUTE ", name, ".translation TO ", next, ".set_center\n"});
        }
        const test::ScratchFile file(text);
        for (auto _ : state) loadAndDestroy(file);
    };
}

const Comparison LOADING("VRML 2.0: loading 48 MB of coordinates", 1.5, loadCoordinates, convertWithStrtod);
const MemoryComparison MEMORY("VRML 2.0: memory for that, against the file's size", 4, memoryForCoordinates);
const Comparison ROUTES("VRML 2.0: 200,000 named nodes with routes, against 20,000", 15, loadRoutedNodes(200'000),
                        loadRoutedNodes(20'000));

}  // namespace
}  // namespace pelorin::bench
