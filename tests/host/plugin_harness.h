#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/module.h"
#include "platform/window/gl_binding.h"
#include "platform/window/plugin_interface.h"
#include "platform/window/window_classes.h"
#include "support/picture.h"

namespace pelorin::test {

// How the harness answers a URL that the plug-in asks for.
struct Answer {
    enum Kind { DELIVER, FAIL, HOLD } kind = FAIL;
    std::string file;  // for DELIVER
};

// A browser of the tests' own. It loads the plug-in from its file, drives it only through the plug-in interface, gives
// it real windows on a private display, and watches every frame that the plug-in draws. One at a time in a process;
// everything but the frame watching belongs to the thread that made it.
class PluginHarness : private FrameMonitor {
public:
    struct Instance {
        NPInstance handle;
        IWindow window;  // the browser's plug-in window
        // Filled in by the frames drawn inside the window.
        HWND canvas = NO_WINDOW;
        int64_t frames = 0;
        std::optional<Picture> picture;
    };

    explicit PluginHarness(ISize pageSize = {400, 200});
    ~PluginHarness() override;
    PluginHarness(const PluginHarness&) = delete;
    PluginHarness& operator=(const PluginHarness&) = delete;

    const NPPluginFuncs& plugin() const { return functions_; }
    HMODULE module() const { return module_ ? module_->handle() : nullptr; }

    // NPP_New, and NPP_SetWindow with a new window at that place on the page.
    Instance& open(const IRectangle& place, bool shown = true);
    // Moves and sizes the instance's window, and tells the plug-in.
    void place(Instance& instance, const IRectangle& place);
    void show(Instance& instance, bool shown);
    // The document itself, as a stream that the plug-in takes as a file.
    void deliver(Instance& instance, const std::string& url, const char* file);
    void destroy(Instance& instance);
    // Destroys what is left, shuts the plug-in down and unloads it. False when it could not be unloaded.
    bool unload();

    // Runs the message loop and answers URL requests until the condition holds; false when time runs out first.
    bool pumpUntil(const std::function<bool()>& condition, int milliseconds = 30000);
    void pumpFor(int milliseconds);
    // The picture of a frame drawn after `count` more frames of the instance.
    Picture frameAfter(Instance& instance, int count = 2);
    int64_t framesOf(const Instance& instance) const;
    HWND canvasOf(const Instance& instance) const;

    // Called on the harness's thread for every URL that the plug-in asks for. By default every request fails.
    void setResponder(std::function<Answer(const std::string& url)> responder) { responder_ = std::move(responder); }
    // Called on the rendering thread that asks for a URL, inside its frame, while the plug-in waits for the answer.
    void watchRequests(std::function<void(const std::string& url)> watcher);
    // From now on each canvas's clock moves by exactly this much a frame; without it, the clock is real.
    void setFrameTime(std::optional<uint32_t> milliseconds) { frameTime_ = milliseconds ? int64_t{*milliseconds} : -1; }
    void failAllocations(bool fail) { failAllocations_ = fail; }
    // Called on the rendering thread with the picture of every frame of an instance; nothing else may be done there.
    void watchFrames(std::function<void(const Picture&)> watcher);

    // What the plug-in has asked of the browser, in order.
    std::vector<std::string> requests() const;
    std::vector<std::string> statuses() const;
    std::vector<std::string> openedPages() const;  // "URL TARGET"
    void clearCalls();

private:
    struct Request {
        NPP instance;
        std::string url;
    };

    static PluginHarness& current();
    static NPNetscapeFuncs& browserFunctions();
    void frameDrawn(HWND canvas) override;
    uint32_t millisecondCount() override;
    void answerRequests();
    bool isOpen(NPP handle) const;

    IFrameWindow page_;
    std::optional<Module> module_;
    NPPluginFuncs functions_{};
    std::function<Answer(const std::string&)> responder_;
    std::atomic<bool> failAllocations_ = false;
    std::atomic<int64_t> frameTime_ = -1;  // none

    mutable std::mutex lock_;  // for all below
    std::list<Instance> instances_;
    std::function<void(const Picture&)> watcher_;
    std::function<void(const std::string&)> requestWatcher_;
    std::vector<Request> waiting_;
    std::vector<std::string> requests_, statuses_, openedPages_;
};

// Threads and open descriptors of this process.
int threadCount();
int descriptorCount();

// Every file below the folder.
std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder);

}  // namespace pelorin::test
