// A stand-in for a web browser: it gives the plug-in windows and files, and nothing more.
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "browser/browser.h"
#include "browser/frame_counter.h"
#include "browser/options.h"
#include "browser/snapshot.h"
#include "platform/runtime/temp_files.h"

namespace pelorin {
namespace {

constexpr const char* PLUGIN_FILE = "nppelorn.so";

// SIGINT and SIGTERM as events of the message loop. It must be made before any thread, so that all inherit the mask.
class QuitSignals {
public:
    QuitSignals() {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        descriptor_ = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    }
    ~QuitSignals() { close(descriptor_); }

    int descriptor() const { return descriptor_; }
    bool takeOne() const {
        signalfd_siginfo signal{};
        return read(descriptor_, &signal, sizeof signal) > 0;
    }

private:
    int descriptor_;
};

template <class Action>
int exitStatusOf(Action action) try {
    return action();
} catch (const std::exception& error) {
    std::cerr << "pelorin: " << error.what() << '\n';
    return EXIT_FAILURE;
}

int report(const Options& options, const Browser& browser, const FrameCounter& counter) {
    if (!browser.failure().empty()) throw std::runtime_error(browser.failure());
    if (!options.snapshot) return EXIT_SUCCESS;
    if (!counter.isFinished()) {
        throw std::runtime_error("no snapshot written: the run ended before frame " + std::to_string(*options.frames));
    }
    writeSnapshot(*options.snapshot, counter.lastPictures());
    return EXIT_SUCCESS;
}

int browse(const Options& options) {
    std::signal(SIGPIPE, SIG_IGN);
    resolveTempFolderParent();  // the plug-in makes its own folder the current one
    const QuitSignals signals;
    const bool inStep = options.frames || options.frameTime;
    FrameCounter counter(options.frames, options.frameTime);
    Browser browser(std::filesystem::read_symlink("/proc/self/exe").replace_filename(PLUGIN_FILE), options.pageSize,
                    inStep ? Delivery::IN_STEP : Delivery::ON_ARRIVAL);

    const auto instances = browser.open(options.urls);
    if (inStep) counter.watch(browser, instances);
    const auto isOver = [&] {
        return signals.takeOne() || browser.wasClosedByUser() || !browser.failure().empty() ||
               (options.frames && counter.isFinished());
    };
    browser.runUntil(isOver, signals.descriptor());

    const bool unloaded = browser.shutDown();
    const int status = exitStatusOf([&] { return report(options, browser, counter); });
    if (!unloaded) std::_Exit(status);  // a rendering thread still runs, and uses what a normal exit would destroy
    return status;
}

}  // namespace
}  // namespace pelorin

int main(int argc, char** argv) {
    using namespace pelorin;
    return exitStatusOf([&] {
        const auto parsed = parseCommandLine(argc, argv);
        const Options* options = std::get_if<Options>(&parsed);
        return options ? browse(*options) : std::get<int>(parsed);
    });
}
