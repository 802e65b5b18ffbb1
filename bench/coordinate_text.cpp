/*
 * Makes a large, repeatable coordinate text, once per process, and times a bare strtod pass over
 * it.
 */
#include "coordinate_text.h"

#include <cmath>
#include <cstdlib>

namespace pelorin::bench {

std::string textOf(const Float3& point) {
    return std::to_string(point[0]) + ' ' + std::to_string(point[1]) + ' ' + std::to_string(point[2]) + ",\n";
}

const std::string& coordinateText() {
    constexpr size_t COORDINATE_BYTES = 48'000'000;
    static const std::string text = [] {
        std::string points;
        for (int i = 0; points.size() < COORDINATE_BYTES; ++i) {
            const auto t = static_cast<float>(i);
            points += textOf({100 * std::sin(t), 10 * std::cos(3 * t), std::sin(7 * t)});
        }
        return points;
    }();
    return text;
}

void convertWithStrtod(benchmark::State& state) {
    const std::string& text = coordinateText();
    for (auto _ : state) {
        for (const char* next = text.c_str(); *next;) {
            char* end = nullptr;
            benchmark::DoNotOptimize(std::strtod(next, &end));
            // strtod skips leading blanks but stops at a comma. Stepping over the newline too
            // matters at the end of the text: strtod converts nothing there, and the loop would
            // never advance.
            next = *end == ',' ? end + 2 : end;
        }
    }
}

}  // namespace pelorin::bench
