#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <optional>
#include <vector>

#include "browser/fetcher.h"
#include "browser/plugin.h"
#include "platform/window/window_classes.h"

namespace pelorin {

enum class Delivery {
    // Whenever a file has arrived; frames go on meanwhile.
    ON_ARRIVAL,
    // So that no frame depends on how long a download takes: a world only through deliverWorldIfFetched, and any other
    // file whenever it has arrived, while hasWaitedForFiles tells which frames went without it.
    IN_STEP,
};

// One page of worlds that stand side by side, each shown by an instance of the plug-in. A process has one at a time,
// which belongs to the thread that made it.
class Browser : private WindowHandler {
public:
    struct Instance {
        NPInstance handle;
        std::string url;      // of its world
        std::string baseURL;  // the same after redirects
        // The plug-in's window fills a cell. Only the cell ever moves, since the plug-in starts afresh when its does.
        IWindow cell, window;
        std::optional<Fetched> heldWorld;
        std::atomic<bool> isWorldHeld = false;
        // The files that it has asked for and not been answered yet, and whether it had any since hasWaitedForFiles.
        std::atomic<int> filesOnTheirWay = 0;
        std::atomic<bool> hasWaited = false;
        bool isClosing = false;
    };

    // Throws std::runtime_error when the display, OpenGL or the library is unavailable.
    Browser(const std::filesystem::path& library, ISize pageSize, Delivery delivery = Delivery::ON_ARRIVAL);
    ~Browser() override { shutDown(); }

    // One instance for each URL, which is absolute. They last until they are closed.
    std::vector<Instance*> open(const std::vector<std::string>& urls);
    void close(Instance& instance);
    // Closes all instances and unloads the plug-in; answers as Module::unload.
    bool shutDown();

    // Handles messages and downloads until the condition holds. That is tested after each event, after `wake`, when the
    // descriptor (if any) is readable, and now and then.
    void runUntil(const std::function<bool()>& condition, int descriptor = -1);

    bool wasClosedByUser() const { return closedByUser_; }
    // Why a world could not be fetched; empty while all is well.
    const std::string& failure() const { return failure_; }
    const IWindow& page() const { return page_; }
    const Plugin& plugin() const { return plugin_; }

    // The rest is for any thread.
    void wake() { fetcher_.wake(); }
    // Returns, with true, only when the world has been delivered.
    bool deliverWorldIfFetched(NPP handle);
    // Whether a file that the instance asked for has been on its way since the last call. A frame that had one may
    // have been drawn without it, however quick the server.
    bool hasWaitedForFiles(NPP handle);

private:
    // Work that another thread wants done for an instance. It calls `done` when that thread may go on.
    using Task = std::function<void(Instance& instance, const std::function<void()>& done)>;

    static NPNetscapeFuncs& functions();
    static NPError getURLNotify(NPP handle, const char* url, const char* target, void* notifyData);
    bool onMessage(Message message, MPARAM first, MPARAM second) override;

    Instance& addInstance(const std::string& url);
    void layOut();
    void fetchWorld(Instance& instance);
    void fetchFile(Instance& instance, const std::string& url, void* notifyData, const std::function<void()>& done);
    void deliver(Instance& instance, const std::string& url, const Fetched& fetched);

    Instance* findOpenInstance(NPP handle);
    std::future<void> post(NPP handle, Task task, bool asksForFile = false);
    void runTasks();

    const Delivery delivery_;
    Fetcher fetcher_;
    IFrameWindow page_;
    Plugin plugin_;
    bool closedByUser_ = false;
    std::string failure_;

    std::mutex lock_;  // for the tasks, and for changes to the list of instances and to isClosing
    std::list<Instance> instances_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace pelorin
