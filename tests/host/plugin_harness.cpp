/*
 * Plays the browser to the plug-in library: it loads the library, hands it a table of browser
 * functions and drives its instances in a page window. Calls that come back are recorded, and URL
 * requests are queued until the pump answers them. Rendering threads deliver a picture of each
 * instance's frames through frameDrawn(), for which frameAfter() waits. A test therefore has to
 * keep pumping, and lock_ guards the records that both sides touch.
 */
#include "tests/host/plugin_harness.h"

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/runtime/clock.h"
#include "support/display.h"

namespace pelorin::test {
namespace {

constexpr const char* WINDOW_CLASS = "TestPluginWindow";
constexpr int POLL_MILLISECONDS = 5;

PluginHarness* theHarness = nullptr;
// Each rendering thread has its own, so the frames of one canvas do not move the time of another.
thread_local uint32_t clockOfThread = 0;

IFrameWindow makePage(ISize size) {
    usePrivateDisplay();
    if (!WinInitialize() || pglQueryCapability() <= 0) throw std::runtime_error("no display with OpenGL");
    WinRegisterClass(WINDOW_CLASS, WinDefWindowProc, CS_MOVENOTIFY);
    return {"Harness", 0, size};
}

Picture pictureOf(const PixelBlock& pixels) {
    return {pixels.size.width, pixels.size.height, pixels.bytes};
}

int entriesIn(const char* folder) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

}  // namespace

PluginHarness::PluginHarness(ISize pageSize) : page_(makePage(pageSize)) {
    if (theHarness) throw std::logic_error("one harness at a time");
    // Set before the plug-in starts, as the functions handed to it find the harness through this
    // pointer.
    theHarness = this;
    page_.show();
    setFrameMonitor(this);
    module_.emplace(PELORIN_PLUGIN_FILE);
    functions_.size = sizeof functions_;
    if (module_->function<NPGetEntryPoints>("NP_GetEntryPoints")(&functions_) != NPERR_NO_ERROR ||
        module_->function<NPInitialize>("NP_Initialize")(&browserFunctions()) != NPERR_NO_ERROR) {
        throw std::runtime_error("the plug-in does not start");
    }
}

PluginHarness::~PluginHarness() {
    if (!unload()) std::_Exit(EXIT_FAILURE);  // a rendering thread would go on using what is destroyed here
    setFrameMonitor(nullptr);
    theHarness = nullptr;
}

PluginHarness& PluginHarness::current() {
    return *theHarness;
}

NPNetscapeFuncs& PluginHarness::browserFunctions() {
    static NPNetscapeFuncs table = [] {
        NPNetscapeFuncs made{};
        made.size = sizeof made;
        made.version = NP_VERSION;
        made.getURL = [](NPP, const char* url, const char* target) {
            const std::lock_guard lock(current().lock_);
            current().openedPages_.push_back(std::string(url) + ' ' + (target ? target : ""));
            return NPERR_NO_ERROR;
        };
        made.status = [](NPP, const char* text) {
            const std::lock_guard lock(current().lock_);
            current().statuses_.emplace_back(text);
        };
        made.memAlloc = [](uint32_t size) { return current().failAllocations_ ? nullptr : std::malloc(size); };
        made.memFree = [](void* memory) { std::free(memory); };
        // Only queues the request and reports success; answerRequests() replies later, from the
        // pump, and not from inside the plug-in's call.
        made.getURLNotify = [](NPP instance, const char* url, const char*, void*) {
            std::unique_lock lock(current().lock_);
            current().requests_.emplace_back(url);
            current().waiting_.push_back({instance, url});
            const auto watcher = current().requestWatcher_;
            // The watcher is a copy called without the lock, so it may itself ask the harness for
            // what it recorded.
            lock.unlock();
            if (watcher) watcher(url);
            return NPERR_NO_ERROR;
        };
        return made;
    }();
    return table;
}

PluginHarness::Instance& PluginHarness::open(const IRectangle& place, bool shown) {
    // The rendering threads search this list in frameDrawn(), so it grows under the lock. The lock
    // is released before the plug-in is called, whose calls back take it again.
    std::unique_lock lock(lock_);
    Instance& instance = instances_.emplace_back();
    lock.unlock();
    instance.window.create(0, WINDOW_CLASS, page_.handle(), NO_WINDOW, place);
    if (shown) instance.window.show();
    if (functions_.newInstance("model/vrml", &instance.handle, NP_EMBED, 0, nullptr, nullptr, nullptr)) {
        throw std::runtime_error("NPP_New failed");
    }
    NPWindow window{instance.window.handle(), place};
    functions_.setWindow(&instance.handle, &window);
    return instance;
}

void PluginHarness::place(Instance& instance, const IRectangle& place) {
    instance.window.moveSizeTo(place);
    NPWindow window{instance.window.handle(), place};
    functions_.setWindow(&instance.handle, &window);
}

void PluginHarness::show(Instance& instance, bool shown) {
    shown ? instance.window.show() : instance.window.hide();
}

void PluginHarness::deliver(Instance& instance, const std::string& url, const char* file) {
    NPStream stream{url.c_str()};
    NPStreamType type = NP_NORMAL;
    if (functions_.newStream(&instance.handle, "model/vrml", &stream, false, &type) == NPERR_NO_ERROR &&
        type == NP_ASFILE) {
        functions_.streamAsFile(&instance.handle, &stream, file);
    }
    functions_.destroyStream(&instance.handle, &stream, NPRES_DONE);
}

void PluginHarness::destroy(Instance& instance) {
    // Called without the lock: a rendering thread finishing its last frame needs it in
    // frameDrawn() and could not end otherwise.
    functions_.destroy(&instance.handle, nullptr);
    const std::lock_guard lock(lock_);
    // Has to precede the removal below, after which the instance is gone and its address may be
    // used again.
    std::erase_if(waiting_, [&](const Request& request) { return request.instance == &instance.handle; });
    instances_.remove_if([&](const Instance& candidate) { return &candidate == &instance; });
}

bool PluginHarness::unload() {
    if (!module_) return true;
    while (!instances_.empty()) destroy(instances_.back());
    if (functions_.newInstance) module_->function<NPShutdown>("NP_Shutdown")();
    // The entries point into the library. Emptying them also keeps a repeated call, after a failed
    // unload, from shutting the plug-in down twice.
    functions_ = {};
    if (!module_->unload()) return false;
    module_.reset();
    return true;
}

// Takes no lock itself; the caller holds it. Only addresses are compared, so the handle of a
// destroyed instance may be asked about.
bool PluginHarness::isOpen(NPP handle) const {
    return std::any_of(instances_.begin(), instances_.end(),
                       [&](const Instance& instance) { return &instance.handle == handle; });
}

void PluginHarness::answerRequests() {
    std::unique_lock lock(lock_);
    std::vector<Request> waiting = std::exchange(waiting_, {});
    lock.unlock();
    for (const Request& request : waiting) {
        lock.lock();
        // Asked anew for each request, because an earlier answer may have led to the destruction
        // of an instance, and destroy() clears only the queue, not this copy.
        const bool open = isOpen(request.instance);
        lock.unlock();
        if (!open) continue;
        const Answer answer = responder_ ? responder_(request.url) : Answer{};
        if (answer.kind == Answer::HOLD) {
            lock.lock();
            waiting_.push_back(request);
            lock.unlock();
            continue;
        }
        if (answer.kind == Answer::DELIVER) {
            NPStream stream{request.url.c_str()};
            functions_.streamAsFile(request.instance, &stream, answer.file.c_str());
        }
        functions_.urlNotify(request.instance, request.url.c_str(),
                             answer.kind == Answer::DELIVER ? NPRES_DONE : NPRES_NETWORK_ERROR, nullptr);
    }
}

bool PluginHarness::pumpUntil(const std::function<bool()>& condition, int milliseconds) {
    // The qualified name matters: with a frame time set, the member function returns this thread's
    // test clock, which no rendering thread advances, and the wait would not time out.
    const uint32_t start = pelorin::millisecondCount();
    for (;;) {
        dispatchMessages();
        answerRequests();
        if (condition()) return true;
        if (pelorin::millisecondCount() - start > static_cast<uint32_t>(milliseconds)) return false;
        pollfd messages{messageDescriptor(), POLLIN, 0};
        // The short limit is needed because a rendering thread can make the condition true without
        // sending a message.
        poll(&messages, 1, POLL_MILLISECONDS);
    }
}

void PluginHarness::pumpFor(int milliseconds) {
    pumpUntil([] { return false; }, milliseconds);
}

Picture PluginHarness::frameAfter(Instance& instance, int count) {
    const int64_t target = framesOf(instance) + count;
    if (!pumpUntil([&] { return framesOf(instance) >= target; })) throw std::runtime_error("no frames are drawn");
    const std::lock_guard lock(lock_);
    // A copy made under the lock, as the next frame replaces the picture. It may show a later
    // frame than the one waited for.
    return *instance.picture;
}

int64_t PluginHarness::framesOf(const Instance& instance) const {
    const std::lock_guard lock(lock_);
    return instance.frames;
}

HWND PluginHarness::canvasOf(const Instance& instance) const {
    const std::lock_guard lock(lock_);
    return instance.canvas;
}

// On the rendering thread, with the frame's context current.
void PluginHarness::frameDrawn(HWND canvas) {
    const std::lock_guard lock(lock_);
    const auto instance = std::find_if(instances_.begin(), instances_.end(), [&](const Instance& candidate) {
        return WinIsChild(canvas, candidate.window.handle());
    });
    // With a frame time of 50 the thread's clock reads 0 until its first frame is drawn, then 50,
    // then 100. A negative frame time leaves the real clock in use.
    if (const int64_t step = frameTime_; step >= 0) clockOfThread += static_cast<uint32_t>(step);
    if (instance == instances_.end()) return;
    instance->canvas = canvas;
    instance->picture = pictureOf(readFramePixels(WinQueryWindowPos(canvas).size));
    ++instance->frames;
    // Runs on the rendering thread with the lock held, so a slow watcher also holds up a test that
    // asks for frames or records.
    if (watcher_) watcher_(*instance->picture);
}

void PluginHarness::watchFrames(std::function<void(const Picture&)> watcher) {
    const std::lock_guard lock(lock_);
    watcher_ = std::move(watcher);
}

void PluginHarness::watchRequests(std::function<void(const std::string& url)> watcher) {
    const std::lock_guard lock(lock_);
    requestWatcher_ = std::move(watcher);
}

uint32_t PluginHarness::millisecondCount() {
    return frameTime_ >= 0 ? clockOfThread : pelorin::millisecondCount();
}

std::vector<std::string> PluginHarness::requests() const {
    const std::lock_guard lock(lock_);
    return requests_;
}

std::vector<std::string> PluginHarness::statuses() const {
    const std::lock_guard lock(lock_);
    return statuses_;
}

std::vector<std::string> PluginHarness::openedPages() const {
    const std::lock_guard lock(lock_);
    return openedPages_;
}

void PluginHarness::clearCalls() {
    const std::lock_guard lock(lock_);
    requests_.clear();
    statuses_.clear();
    openedPages_.clear();
}

int threadCount() {
    return entriesIn("/proc/self/task");
}

int descriptorCount() {
    // Listing the folder opens a descriptor that is counted too; it cancels out when two counts
    // are compared.
    return entriesIn("/proc/self/fd");
}

std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // Folders are listed as well as files, in no particular order.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) files.push_back(entry.path());
    return files;
}

}  // namespace pelorin::test
