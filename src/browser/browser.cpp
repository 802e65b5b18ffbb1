/*
 * Hosts the plug-in in a page window and feeds it worlds and files. Opening adds one instance per
 * URL, shares the page's width among them and queues their fetches; runUntil then turns the loop
 * that dispatches messages, runs tasks and moves the fetches on. Other threads hand over work
 * through post, which queues a task under the lock and returns a future that the browser's own
 * thread fulfils. An instance's tasks and fetches are finished before its entry leaves the list,
 * because they refer to it.
 */
#include "browser/browser.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "browser/url.h"
#include "platform/window/gl_binding.h"

namespace pelorin {
namespace {

constexpr const char* TITLE = "Pelorin";
constexpr const char* WINDOW_CLASS = "PluginWindow";
constexpr int LONGEST_WAIT_MILLISECONDS = 100;

// The plug-in's calls carry nothing by which to find it.
Browser* theBrowser = nullptr;

bool hasOpenGL() {
    const auto config = pglChooseConfig(std::array{PGL_DOUBLEBUFFER, PGL_RGBA, PGL_END});
    HGC context = config ? pglCreateContext(*config, true) : nullptr;
    pglDestroyContext(context);
    return context != nullptr;
}

IFrameWindow makePage(ISize size) {
    if (!WinInitialize()) throw std::runtime_error("cannot open the display");
    if (!hasOpenGL()) throw std::runtime_error("the display has no OpenGL");
    WinRegisterClass(WINDOW_CLASS, WinDefWindowProc, CS_MOVENOTIFY);
    return {TITLE, 0, size};
}

}  // namespace

// Members are built in the order of their declaration, so the page, and with it the check for
// OpenGL, comes before the plug-in is loaded. If either throws, theBrowser is left as it was.
Browser::Browser(const std::filesystem::path& library, ISize pageSize, Delivery delivery)
    : delivery_(delivery), page_(makePage(pageSize)), plugin_(library, functions()) {
    theBrowser = this;
    handleEventsFor(page_.handle());
    page_.show();
}

// What is left out stays null: this browser takes no streams from a plug-in, and posts nothing.
NPNetscapeFuncs& Browser::functions() {
    static NPNetscapeFuncs table = [] {
        NPNetscapeFuncs made{};
        made.size = sizeof made;
        made.version = NP_VERSION;
        made.getURL = [](NPP, const char* url, const char*) {
            std::cout << "Open page: " << url << std::endl;
            return NPERR_NO_ERROR;
        };
        made.status = [](NPP, const char* text) { WinSetWindowText(theBrowser->page_.handle(), *text ? text : TITLE); };
        made.memAlloc = [](uint32_t size) { return std::malloc(size); };
        made.memFree = [](void* memory) { std::free(memory); };
        made.getURLNotify = getURLNotify;
        return made;
    }();
    return table;
}

// All instances exist before the one layOut, so that the shares come from the final count. The
// fetches are only queued: no world can arrive before this returns.
std::vector<Browser::Instance*> Browser::open(const std::vector<std::string>& urls) {
    std::vector<Instance*> opened(urls.size());
    std::transform(urls.begin(), urls.end(), opened.begin(), [&](const std::string& url) { return &addInstance(url); });
    layOut();
    for (Instance* instance : opened) fetchWorld(*instance);
    return opened;
}

Browser::Instance& Browser::addInstance(const std::string& url) {
    // The lock covers only the change to the list. A std::list keeps its elements in place, so the
    // reference outlasts the coming and going of others.
    std::unique_lock lock(lock_);
    Instance& instance = instances_.emplace_back();
    lock.unlock();

    instance.url = instance.baseURL = url;
    instance.cell.create(0, WINDOW_CLASS, page_.handle(), NO_WINDOW, {});
    instance.window.create(0, WINDOW_CLASS, instance.cell.handle(), NO_WINDOW, {});
    instance.window.show();
    instance.cell.show();
    if (plugin_->newInstance(plugin_.mimeType().c_str(), &instance.handle, NP_EMBED, 0, nullptr, nullptr, nullptr)) {
        failure_ = "the plug-in cannot show " + url;
    }
    return instance;
}

// Setting isClosing first makes post refuse new work, so that the tasks run next are the
// instance's last.
void Browser::close(Instance& instance) {
    std::unique_lock lock(lock_);
    instance.isClosing = true;
    lock.unlock();

    // Whatever it has asked for by now is answered before it goes.
    runTasks();
    // Calls the pending completions now, while the handle can still be given to urlNotify; a file
    // still on its way is answered with NPRES_USER_BREAK.
    fetcher_.cancel(&instance);
    plugin_->destroy(&instance.handle, nullptr);

    lock.lock();
    instances_.remove_if([&](const Instance& candidate) { return &candidate == &instance; });
}

bool Browser::shutDown() {
    stopHandlingEventsFor(page_.handle());
    while (!instances_.empty()) close(instances_.back());
    return plugin_.unload();
}

// Each edge is taken from the whole width and rounded down, so the shares leave no gap: a width of
// 100 for three instances gives edges 0, 33, 66 and 100, hence widths 33, 33 and 34. With no
// instance the division is never reached.
void Browser::layOut() {
    const ISize pageSize = page_.size();
    const int count = static_cast<int>(instances_.size());
    int index = 0;
    for (Instance& instance : instances_) {
        const int left = pageSize.width * index / count, right = pageSize.width * ++index / count;
        NPWindow window{instance.window.handle(), {{left, 0}, {right - left, pageSize.height}}};
        instance.cell.moveSizeTo(window.rect);
        instance.window.sizeTo(window.rect.size);
        plugin_->setWindow(&instance.handle, &window);
    }
}

bool Browser::onMessage(Message message, MPARAM /*first*/, MPARAM /*second*/) {
    if (message == WM_SIZE) layOut();
    if (message == WM_CLOSE) closedByUser_ = true;
    return false;
}

void Browser::runUntil(const std::function<bool()>& condition, int descriptor) {
    for (;;) {
        dispatchMessages();
        if (WinIsDisplayLost() && failure_.empty()) failure_ = "the display was lost";
        runTasks();
        fetcher_.work();
        // Tested after the work and before the wait, so that what this turn brought about need not
        // wait for another event.
        if (condition()) return;
        fetcher_.wait(std::array{messageDescriptor(), descriptor}, LONGEST_WAIT_MILLISECONDS);
    }
}

void Browser::fetchWorld(Instance& instance) {
    fetcher_.fetch(&instance, instance.url, true, [this, &instance](const Fetched& world) {
        if (instance.isClosing) return;
        if (!world.succeeded()) {
            if (failure_.empty()) failure_ = "cannot fetch " + instance.url + ": " + world.error;
            return;
        }
        // Files that the world names are resolved against the place where it was finally found.
        instance.baseURL = world.finalURL;
        if (delivery_ == Delivery::ON_ARRIVAL) return deliver(instance, instance.url, world);
        // Only this thread touches heldWorld; a rendering thread looks at the flag and posts a
        // task for the rest.
        instance.heldWorld = world;
        instance.isWorldHeld = true;
    });
}

bool Browser::deliverWorldIfFetched(NPP handle) {
    {
        const std::lock_guard lock(lock_);
        Instance* instance = findOpenInstance(handle);
        // The exchange lets a single call claim the world. The block ends before post, which takes
        // the same lock and would otherwise deadlock.
        if (!instance || !instance->isWorldHeld.exchange(false)) return false;
    }
    const std::future<void> delivered = post(handle, [this](Instance& instance, const auto& done) {
        if (const auto world = std::exchange(instance.heldWorld, std::nullopt)) deliver(instance, instance.url, *world);
        done();
    });
    // Ends only if the browser's thread goes on running tasks, in runUntil or close.
    if (delivered.valid()) delivered.wait();
    return delivered.valid();
}

// Never waits: the rendering thread that asks holds the GL lock, and with it every other window, until this returns.
NPError Browser::getURLNotify(NPP handle, const char* url, const char* /*target*/, void* notifyData) {
    Browser& browser = *theBrowser;
    const std::future<void> answered = browser.post(
        handle,
        [&browser, url = std::string(url), notifyData](Instance& instance, const auto& done) {
            browser.fetchFile(instance, url, notifyData, done);
        },
        true);
    return answered.valid() ? NPERR_NO_ERROR : NPERR_INVALID_INSTANCE;
}

bool Browser::hasWaitedForFiles(NPP handle) {
    const std::lock_guard lock(lock_);
    Instance* instance = findOpenInstance(handle);
    // Answers for the time since the last call and starts the next period. A file asked for and
    // answered in between gives true once, then false; one that is still on its way stores true
    // again, so the next call gives true as well.
    return instance && instance->hasWaited.exchange(instance->filesOnTheirWay > 0);
}

void Browser::fetchFile(Instance& instance, const std::string& url, void* notifyData,
                        const std::function<void()>& done) {
    const bool isLocalWorld = schemeOf(instance.url) == "file";
    fetcher_.fetch(&instance, resolveURL(instance.baseURL, url), isLocalWorld,
                   [this, &instance, url, notifyData, done](const Fetched& fetched) {
                       if (fetched.succeeded()) deliver(instance, url, fetched);
                       const NPReason mishap = instance.isClosing ? NPRES_USER_BREAK : NPRES_NETWORK_ERROR;
                       plugin_->urlNotify(&instance.handle, url.c_str(), fetched.succeeded() ? NPRES_DONE : mishap,
                                          notifyData);
                       // Comes last, so that the file counts as on its way until the plug-in has
                       // been told of it.
                       done();
                   });
}

// Under the URL that was asked for, wherever the file came from: the plug-in knows it by no other.
void Browser::deliver(Instance& instance, const std::string& url, const Fetched& fetched) {
    NPStream stream{url.c_str()};
    NPStreamType type = NP_NORMAL;
    // A refused stream is over at once; an accepted one is destroyed whatever type the plug-in
    // chose.
    if (plugin_->newStream(&instance.handle, plugin_.mimeType().c_str(), &stream, false, &type)) return;
    if (type == NP_ASFILE) plugin_->streamAsFile(&instance.handle, &stream, fetched.file.c_str());
    plugin_->destroyStream(&instance.handle, &stream, NPRES_DONE);
}

// A rendering thread may still name an instance that has just gone, so a handle is never followed, only looked up.
Browser::Instance* Browser::findOpenInstance(NPP handle) {
    const auto found = std::find_if(instances_.begin(), instances_.end(),
                                    [&](const Instance& instance) { return &instance.handle == handle; });
    return found == instances_.end() || found->isClosing ? nullptr : &*found;
}

// The future is not valid when the instance has gone. A file that is asked for is on its way until the task is done.
std::future<void> Browser::post(NPP handle, Task task, bool asksForFile) {
    const std::lock_guard lock(lock_);
    Instance* instance = findOpenInstance(handle);
    if (!instance) return {};
    if (asksForFile) {
        ++instance->filesOnTheirWay;
        instance->hasWaited = true;
    }
    auto promise = std::make_shared<std::promise<void>>();
    // The bare pointer holds because close runs the queued tasks and cancels the fetches before it
    // erases the entry. The promise is shared because std::function must be copyable.
    tasks_.emplace_back([task = std::move(task), instance, promise, asksForFile] {
        task(*instance, [instance, promise, asksForFile] {
            if (asksForFile) --instance->filesOnTheirWay;
            promise->set_value();
        });
    });
    wake();
    return promise->get_future();
}

void Browser::runTasks() {
    std::unique_lock lock(lock_);
    // The tasks are taken out and run without the lock, since one may lead the plug-in to call
    // getURLNotify, which takes it again. What is posted meanwhile waits for the next call.
    const auto tasks = std::exchange(tasks_, {});
    lock.unlock();
    for (const auto& task : tasks) task();
}

}  // namespace pelorin
