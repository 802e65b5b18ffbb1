/*
 * Runs an OpenGL window whose frames are drawn on a thread of its own. On the browser's thread,
 * window messages set atomic flags, leave a size or a position under geometryLock_, and wake the
 * rendering thread. That thread picks these up at fixed points: renderThread waits between drawing
 * periods, beginSession binds the context and sets up the GL state, frameLoop draws and shows
 * frames, and endSession undoes the setup. Where locks nest, the GL lock comes first, then
 * presentLock_ or geometryLock_.
 */
#include "host/gl_canvas.h"

#include <GL/glu.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/runtime/clock.h"
#include "platform/runtime/drawing_period.h"
#include "platform/runtime/heap.h"
#include "platform/runtime/processor_exceptions.h"
#include "platform/window/graphics.h"

namespace pelorin {
namespace {

constexpr const char* CLASS_NAME = "GLCanvas";
constexpr size_t THREAD_STACK_SIZE = 4'000'000;
constexpr uint32_t IDLE_MILLISECONDS = 100, STOP_MILLISECONDS = 5000;
constexpr double SECONDS_PER_MILLISECOND = 0.001;

struct MatrixStack {
    GLenum mode, depthQuery;
};
// Model-view comes last, so a loop over this table leaves it as the matrix mode.
constexpr std::array<MatrixStack, 3> MATRIX_STACKS{{{GL_PROJECTION, GL_PROJECTION_STACK_DEPTH},
                                                    {GL_TEXTURE, GL_TEXTURE_STACK_DEPTH},
                                                    {GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH}}};

std::atomic<int> frameSleepCount = 1;
// Set by renderThread and null on other threads. It lets the static strandCallingThread find the
// canvas it has to act for.
thread_local GLCanvas* canvasOfThread = nullptr;
std::atomic<long> paletteSize = 0;

void writeError(std::string_view text) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
}

// Inside a signal handler, so without streams or the heap.
void glExceptionHandler(const ExceptionReport& report) {
    if (report.kind != ProcessorException::XCPT_ACCESS_VIOLATION) return;
    writeError("gl XCPT_ACCESS_VIOLATION : \n");
    for (const uintptr_t parameter : report.parameters) {
        // digits10 is one less than the longest value needs: for 64 bits it is 19, while the
        // largest number has 20 digits. The extra place makes every value fit.
        std::array<char, std::numeric_limits<uintptr_t>::digits10 + 1> digits{};
        const char* end = std::to_chars(digits.begin(), digits.end(), parameter).ptr;
        writeError("< ");
        writeError({digits.data(), end});
        writeError(" >\n");
    }
}

void seedRandomNumbers(uint32_t milliseconds) {
    constexpr uint32_t SEED_COUNT = 5000;
    std::srand(milliseconds % SEED_COUNT);
}

// Stays 0 when the query fails, since OpenGL then leaves the variable alone; unwindStacks pops
// nothing in that case.
int stackDepth(GLenum query) {
    GLint depth = 0;
    glGetIntegerv(query, &depth);
    return depth;
}

void clearBuffers() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Lists are taken to end where 25 numbers in a row are free. The driver is asked for that place: scanning up from 0
// would stop at once with one that never uses a number twice.
void deleteAllDisplayLists() {
    constexpr GLsizei FREE_RUN = 25;
    // If lists 1 to 40 exist, the driver answers 41 and end becomes 66. Deleting from 1 then also
    // frees the 25 numbers just reserved, 41 to 65.
    const GLuint end = glGenLists(FREE_RUN) + FREE_RUN;
    glDeleteLists(1, static_cast<GLsizei>(end));
    // A texture's list comes with a texture object of the same number.
    for (GLuint id = 1; id < end; ++id) glDeleteTextures(1, &id);
}

}  // namespace

GLCanvas::GLCanvas(unsigned long id, const IWindow* parent, const IWindow* owner, const IRectangle& rect, bool direct,
                   bool doubleBuffer)
    : direct_(direct), doubleBuffer_(doubleBuffer), ownerHwnd_(owner ? owner->handle() : NO_WINDOW) {
    if (registerClass() && create(id, CLASS_NAME, parent ? parent->handle() : HWND_OBJECT, ownerHwnd_, rect)) {
        // windowProc finds its canvas through this pointer; without one, a message gets the
        // default handling only.
        WinSetWindowPtr(handle(), this);
    }
}

bool GLCanvas::registerClass() {
    static bool classRegistered = false;
    // A failed registration leaves the flag false, so the next canvas tries again.
    if (!classRegistered) classRegistered = WinRegisterClass(CLASS_NAME, windowProc, CS_MOVENOTIFY | CS_SIZEREDRAW);
    return classRegistered;
}

MRESULT GLCanvas::windowProc(HWND window, Message message, MPARAM first, MPARAM second) {
    if (auto* canvas = static_cast<GLCanvas*>(WinQueryWindowPtr(window))) {
        if (message == WM_SHOW) canvas->onShow(first != 0);
        if (message == WM_SIZE) canvas->setSize(unpackPair<ISize>(second));
        if (message == WM_PAINT) canvas->onPaint();
        if (message == WM_VRNDISABLED || message == WM_VRNENABLED) canvas->updateVisibility();
    }
    // Messages handled above come here too. For WM_PAINT the default procedure validates the
    // window; otherwise the paint message would keep coming.
    return WinDefWindowProc(window, message, first, second);
}

long GLCanvas::queryPaletteSize() {
    static const long size = GpiQueryPaletteInfo(WinGetPS(HWND_DESKTOP));
    return size;
}

// A paint also ends a suspension, since it sets running_. If the thread fails to start,
// threadStarted_ stays false and the next paint tries again; after stop, alive_ prevents a start.
void GLCanvas::onPaint() {
    redraw_ = true;
    clearPending_ = true;
    setRunning(true);
    if (threadStarted_ || !alive_) return;

    seedRandomNumbers(milliseconds());
    // This writes fields that belong to the rendering thread, which is possible here because that
    // thread does not exist yet.
    setFrameRate(frameRate());
    paletteSize = queryPaletteSize();
    threadStarted_ = thread_.start([this] { renderThread(); }, THREAD_STACK_SIZE);
}

// running_ has to fall before interrupt clears looping_. The other way round, the thread could
// leave its loop, still find running_ true and begin a new period, which would then sit idle
// without being ended.
void GLCanvas::onShow(bool shown) {
    setRunning(shown);
    if (!shown) interrupt();
}

// Unlike a hide, this does not interrupt: the thread stays in waitForWork with its context and
// display lists, and goes on without a new initGL.
void GLCanvas::updateVisibility() {
    setRunning(WinIsWindowVisible(handle()) && WinIsWindowShowing(handle()));
}

// The exchange returns the old value, so only a real change wakes the thread.
void GLCanvas::setRunning(bool running) {
    if (running_.exchange(running) != running) wakeup_.signal();
}

// Only the newest size is kept, so several changes between two frames cost one resizeGL.
void GLCanvas::setSize(ISize size) {
    const std::lock_guard lock(geometryLock_);
    pendingSize_ = size;
}

void GLCanvas::requestMove(IPoint target) {
    const std::lock_guard lock(geometryLock_);
    pendingMove_ = target;
}

void GLCanvas::interrupt() {
    {
        const std::lock_guard lock(presentLock_);
        looping_ = false;
    }
    // At idle priority the thread might take long to reach the end of its period.
    thread_.setPriority(PriorityClass::REGULAR);
}

// Takes no presentLock_, unlike interrupt, so it does not wait for a frame that is being shown,
// and that frame may still appear. It also means that stop cannot hang here on a slow driver.
void GLCanvas::suspend() {
    running_ = false;
    looping_ = false;
}

// Nothing ever sets alive_ again, so this also stops a thread that has yet to begin.
bool GLCanvas::stop(bool wait) {
    alive_ = false;
    suspend();
    // Signalled after the flags are cleared, so the woken thread finds alive_ false and leaves its
    // loop.
    wakeup_.signal();
    thread_.setPriority(PriorityClass::TIME_CRITICAL);
    return thread_.waitForEnd(wait ? STOP_MILLISECONDS : 0);
}

void GLCanvas::finish() {
    stop(false);
    thread_.join();
}

void GLCanvas::setFrameSleep(int count) {
    frameSleepCount = count;
}

void GLCanvas::strandCallingThread() {
    glLock().releaseAll();
    if (canvasOfThread) canvasOfThread->strand();
}

void GLCanvas::strand() {
    // presenting_ tells whether this thread holds the lock, as unlocking a mutex it does not hold
    // would be undefined. Left locked, the mutex would block the next interrupt, and with it the
    // browser's thread.
    if (std::exchange(presenting_, false)) presentLock_.unlock();
    thread_.strand();
}

double GLCanvas::aspectOf(int cx, int cy) {
    // The cast makes this a floating-point division: 640 by 480 gives 1.333 and not 1, and 300 by
    // 0 gives 300.
    return static_cast<double>(std::max(cx, 1)) / std::max(cy, 1);
}

void GLCanvas::setPerspective(double fieldOfView, double aspect, double nearPlane, double farPlane) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
}

void GLCanvas::resizeGL(int cx, int cy) {
    constexpr double FIELD_OF_VIEW = 40.0, NEAR_PLANE = 0.01, FAR_PLANE = 2000.0;
    glViewport(0, 0, cx, cy);
    setPerspective(FIELD_OF_VIEW, aspectOf(cx, cy), NEAR_PLANE, FAR_PLANE);
}

void GLCanvas::clearGL() {
    clearBuffers();
}

// Attributes go first, because glPopAttrib can bring back a saved matrix mode. The attribute stack
// starts at depth 0, so the default of 1 keeps the set that beginSession pushed: from depth 4,
// three are popped. A matrix stack starts at 1, and its last matrix cannot be popped.
void GLCanvas::unwindStacks(int attributeDepth) {
    for (int depth = stackDepth(GL_ATTRIB_STACK_DEPTH); depth > attributeDepth; --depth) glPopAttrib();
    for (const MatrixStack& stack : MATRIX_STACKS) {
        glMatrixMode(stack.mode);
        for (int depth = stackDepth(stack.depthQuery); depth > 1; --depth) glPopMatrix();
    }
}

void GLCanvas::renderThread() {
    const ScopedExceptionHandler handler(glExceptionHandler);
    maskFloatingPointExceptions();
    canvasOfThread = this;
    GLContext context(direct_, doubleBuffer_);
    context_ = &context;
    while (alive_) {
        // Set before running_ is read, so that a hide or stop from here on is not lost.
        looping_ = true;
        if (running_) runDrawingPeriod();
        wakeup_.wait(IDLE_MILLISECONDS);
    }
    context_ = nullptr;
}

// When the context cannot be made current, the thread tries again after its pause.
void GLCanvas::runDrawingPeriod() {
    if (!beginSession()) return;
    runLoop();
    endSession();
}

bool GLCanvas::beginSession() {
    const IResourceLock lock(glLock());
    // Nothing has been set up yet when this fails, so runDrawingPeriod can skip endSession.
    if (!context_->makeCurrent(handle())) return false;
    beginDrawingPeriod();
    ownerHwnd_ = WinQueryOwner(handle());
    WinPostMsg(handle(), WM_REALIZEPALETTE);

    // Pushed before the state is changed, so that endSession gets the old attributes back by
    // unwinding to depth 0.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (doubleBuffer_) {
        glDrawBuffer(GL_BACK);
        clearBuffers();
    }
    for (const MatrixStack& stack : MATRIX_STACKS) {
        glMatrixMode(stack.mode);
        glLoadIdentity();
    }
    {
        const std::lock_guard geometryLock(geometryLock_);
        // Replaces whatever size was pending by the window's real one. As a size is now pending,
        // applyResize below calls resizeGL even if nothing has changed since the last period.
        pendingSize_ = size();
        glViewport(0, 0, pendingSize_->width, pendingSize_->height);
    }
    initGL();
    applyResize();
    setFrameRate(frameRate());

    // Keeps the time spent in initGL out of the first frame's time step.
    restartClock();
    thread_.setPriority(idlePriority_ ? PriorityClass::IDLE_TIME : PriorityClass::REGULAR);
    return true;
}

void GLCanvas::endSession() {
    {
        const IResourceLock lock(glLock());
        context_->makeCurrent(handle());
        cleanupGL();
        // Without a display the driver no longer knows the window's size, and would clear whatever it takes it to be.
        if (!WinIsDisplayLost()) {
            glClearColor(0, 0, 0, 1);
            clearBuffers();
        }
        deleteAllDisplayLists();
        unwindStacks(0);
        endDrawingPeriod();
    }
    // Done between the two locked parts, so that other canvases can draw meanwhile.
    giveFreeHeapBack();
    const IResourceLock lock(glLock());
    context_->release(handle());
}

// The interval is in whole milliseconds: 25 frames per second give 40, and 30 give 33. Rates up to
// 0.001, zero included, give 0, which means no waiting. The longest step is never shorter than the
// interval, or slow animations would fall behind: at 0.05 frames per second it is 20 seconds, even
// if maxTimeStep says 10.
void GLCanvas::setFrameRate(double fps) {
    constexpr double MIN_FRAME_RATE = 0.001;
    frameInterval_ = fps > MIN_FRAME_RATE ? static_cast<uint32_t>(1 / SECONDS_PER_MILLISECOND / fps) : 0;
    maxStep_ = std::max(maxTimeStep(), frameInterval_ * SECONDS_PER_MILLISECOND);
}

void GLCanvas::runLoop() {
    seedRandomNumbers(milliseconds());
    !direct_&& bitmapCopy&& doubleBuffer_ ? bitmapCopyLoop() : renderLoop();
}

void GLCanvas::frameLoop(Presenter present) {
    while (keepsLooping()) {
        if (!hasWork()) {
            waitForWork();
            continue;
        }
        const IResourceLock lock(glLock());
        if (WinIsDisplayLost()) continue;  // lost while this waited for the lock
        // Cleared before drawing, so that a request made during the frame survives it and cuts the
        // wait for the next one short.
        redraw_ = false;
        renderFrame();
        // running_ is read anew before each step, since a hide can come at any point of a long
        // frame.
        if (running_) applyMove();
        if (running_) presentUnlessInterrupted(present);
        if (running_ && frameInterval_ > 0) waitFrameInterval();
    }
}

// A hidden window may be shown again, for another instance, before the frame drawn until then is shown: that frame
// belongs to the period that the hide ended.
void GLCanvas::presentUnlessInterrupted(Presenter present) {
    const std::lock_guard lock(presentLock_);
    // interrupt clears looping_ under this same lock, so the test and the showing cannot be
    // separated by it.
    if (!looping_) return;
    presenting_ = true;
    (this->*present)();
    presenting_ = false;
}

void GLCanvas::renderFrame() {
    for (int sleeps = frameSleepCount; sleeps > 0; --sleeps) sleepMilliseconds(1);
    context_->makeCurrent(handle());
    if (running_) applyResize();
    if (clearPending_.exchange(false) && !doubleBuffer_) clearBuffers();

    frameStart_ = milliseconds();
    const uint32_t elapsed = frameStart_ - std::exchange(lastFrame_, frameStart_);  // right across a wrap-around too
    clearGL();
    // After a stall of 12 seconds, with maxStep_ at 10, the model advances by 10, which limits the
    // jump.
    advance(static_cast<float>(std::min(elapsed * SECONDS_PER_MILLISECOND, maxStep_)));
    paintGL();
}

void GLCanvas::applyResize() {
    std::unique_lock lock(geometryLock_);
    const std::optional<ISize> newSize = std::exchange(pendingSize_, std::nullopt);
    // Released before the hook runs, so that setSize need not wait for resizeGL. A size that
    // arrives meanwhile is kept for the next frame.
    lock.unlock();
    if (newSize) resizeGL(newSize->width, newSize->height);
}

void GLCanvas::applyMove() {
    std::unique_lock lock(geometryLock_);
    const std::optional<IPoint> target = std::exchange(pendingMove_, std::nullopt);
    lock.unlock();
    if (!target) return;

    // Read before the move, because this is the place to be blackened in the owner afterwards.
    const IRectangle oldRect = WinQueryWindowPos(handle());
    WinSetWindowPos(handle(), {*target, {}}, direct_ ? SWP_MOVE : SWP_MOVE | SWP_NOREDRAW);
    if (direct_ || ownerHwnd_ == NO_WINDOW) return;
    WindowSpace ownerSpace = WinGetPS(ownerHwnd_);
    WinFillRect(ownerSpace, oldRect, CLR_BLACK);
}

void GLCanvas::swapBuffers() {
    doubleBuffer_ ? pglSwapBuffers(handle()) : glFlush();
}

void GLCanvas::copyBitmap() {
    if (paletteSize > 0) WinPostMsg(handle(), WM_REALIZEPALETTE);
    PixelBlock pixels = readFramePixels(size());
    // The first and third bytes of each pixel change places, as the bitmap has its colours in the
    // opposite order: 10 20 30 becomes 30 20 10.
    for (size_t red = 0; red < pixels.bytes.size(); red += PixelBlock::PIXEL_BYTES) {
        std::swap(pixels.bytes[red], pixels.bytes[red + 2]);
    }
    GpiDrawBits(WinGetPS(handle()), pixels);
}

// Counted from the start of the frame, so drawing time is included: with an interval of 40 ms, a
// frame that took 15 waits about 25 more.
void GLCanvas::waitFrameInterval() const {
    while (milliseconds() - frameStart_ < frameInterval_ && keepsLooping() && !redraw_) sleepMilliseconds(1);
}

// The time spent here does not count.
void GLCanvas::waitForWork() {
    while (keepsLooping() && !hasWork()) sleepMilliseconds(1);
    restartClock();
}

}  // namespace pelorin
