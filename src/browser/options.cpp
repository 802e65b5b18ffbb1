/*
 * Turns the command line into Options, or prints the help or a complaint and hands back an exit
 * status. CLI11 fills the plain values first; pageSizeFor then checks the size against the number
 * of worlds, and only after that are the paths made absolute.
 */
#include "browser/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <limits>
#include <sstream>

#include "browser/url.h"

namespace pelorin {
namespace {

constexpr int DEFAULT_SNAPSHOT_FRAMES = 60;
constexpr int EXIT_BAD_USAGE = 2;

ISize pageSizeFor(const std::string& worldSize, size_t worldCount) {
    std::istringstream text(worldSize);
    ISize size;
    // eof() refuses anything after the height, so "640x480px" fails.
    const bool wellFormed = text >> size.width && text.get() == 'x' && text >> size.height && text.eof();
    if (!wellFormed || std::min(size.width, size.height) < 1 || std::max(size.width, size.height) > MAX_WORLD_SIDE) {
        throw CLI::ValidationError("--size", "expected WxH, each from 1 to " + std::to_string(MAX_WORLD_SIDE));
    }
    // Checked before the cast below, so the product fits an int: 3 worlds of 8192 make 24576,
    // while 4 make 32768, one too many.
    if (worldCount * size.width > MAX_PAGE_WIDTH) {
        throw CLI::ValidationError("--size", "a page is at most " + std::to_string(MAX_PAGE_WIDTH) + " pixels wide");
    }
    return {static_cast<int>(worldCount) * size.width, size.height};
}

}  // namespace

std::variant<Options, int> parseCommandLine(int argc, char** argv) {
    Options options;
    std::string size = "640x480";
    std::optional<std::string> snapshot;

    CLI::App app("Shows VRML 2.0 and VRML 1.0 worlds, side by side in one page.", "pelorin");
    app.add_option("WORLD", options.urls, "A path, or a file, http or https URL")->required()->type_name("");
    app.add_option("--size", size, "The size of each world (default: " + size + ")")->type_name("WxH");
    app.add_option("--frames", options.frames, "Quit once every world has drawn N frames")
        ->type_name("N")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()).description(""));
    app.add_option("--frame-time", options.frameTime, "Move the clock by exactly MS milliseconds a frame")
        ->type_name("MS");
    app.add_option("--snapshot", snapshot,
                   "Write the last frame as a picture, and quit (default: " + std::to_string(DEFAULT_SNAPSHOT_FRAMES) +
                       " frames)")
        ->type_name("FILE.png");
    try {
        app.parse(argc, argv);
        // It stands inside the try because its ValidationError is a ParseError too, and so is
        // printed like CLI11's own.
        options.pageSize = pageSizeFor(size, options.urls.size());
    } catch (const CLI::ParseError& error) {
        // A call for help also arrives as an exception, with status 0; real complaints end as 2.
        return app.exit(error) == EXIT_SUCCESS ? EXIT_SUCCESS : EXIT_BAD_USAGE;
    }

    std::transform(options.urls.begin(), options.urls.end(), options.urls.begin(), urlOfArgument);
    if (snapshot) {
        options.snapshot = std::filesystem::absolute(*snapshot);
        // A snapshot needs a last frame: without --frames that is frame 60, while --frames 10
        // stays 10.
        options.frames = options.frames.value_or(DEFAULT_SNAPSHOT_FRAMES);
    }
    return options;
}

}  // namespace pelorin
