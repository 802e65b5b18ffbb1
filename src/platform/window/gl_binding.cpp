/*
 * Keeps OpenGL contexts as entries of one list and makes the GLX calls for them. A call that
 * creates, binds, swaps or destroys takes the contexts lock first and the desktop lock briefly
 * inside it, through glVisual and glDisplay. Once the connection has broken, glVisual gives null
 * and the GLX calls are skipped. A thread caught in the driver at that moment ends in
 * strandInDriver, which frees the contexts lock for the others.
 */
#include "platform/window/gl_binding.h"

#include <GL/glx.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <utility>

#include "platform/runtime/clock.h"
#include "platform/window/desktop.h"

namespace pelorin {

// An HGC is the address of such an entry. A std::list never moves its entries, so a handle stays
// good while other contexts come and go.
struct PGLContext {
    GLXContext native;
    PGLConfig config;
};

namespace {

std::atomic<FrameMonitor*> frameMonitor = nullptr;

std::atomic<void (*)()> strandedThreadAction = nullptr;

// Also keeps one thread from changing the driver's tables of contexts and windows while another uses them.
std::mutex contextsLock;
thread_local bool holdsContextsLock = false;  // so that a thread stranded in the driver can let go of it
std::list<PGLContext> contexts;

// The flag is set after locking and cleared before unlocking, so it is true only while this thread
// owns the mutex. The mutex is not recursive: guards must not be nested.
class [[nodiscard]] ContextsGuard {
public:
    ContextsGuard() {
        contextsLock.lock();
        holdsContextsLock = true;
    }
    ~ContextsGuard() {
        holdsContextsLock = false;
        contextsLock.unlock();
    }
    ContextsGuard(const ContextsGuard&) = delete;
    ContextsGuard& operator=(const ContextsGuard&) = delete;
};

// The desktop lock is let go on return, so the GLX call that uses the result runs without it.
Display* glDisplay() {
    return LockedDesktop()->glDisplay;
}

// Null once the connection has broken, since OpenGL would then be as lost as the rest: only what it has drawn can
// still be read.
XVisualInfo* glVisual() {
    const LockedDesktop desktop;
    return desktop->isConnected() ? desktop->glVisual : nullptr;
}

}  // namespace

int pglQueryCapability() {
    return glVisual() ? 1 : 0;
}

PGLVersion pglQueryVersion() {
    const ContextsGuard lock;
    PGLVersion version;
    if (glVisual()) glXQueryVersion(glDisplay(), &version.major, &version.minor);
    return version;
}

std::optional<PGLConfig> pglChooseConfig(std::span<const PGLAttribute> attributes) {
    // What follows PGL_END is ignored; without one, the whole span counts.
    const auto end = std::find(attributes.begin(), attributes.end(), PGL_END);
    const auto asksFor = [&](PGLAttribute attribute) { return std::find(attributes.begin(), end, attribute) != end; };
    if (!glVisual() || !asksFor(PGL_RGBA)) return std::nullopt;
    return PGLConfig{asksFor(PGL_DOUBLEBUFFER)};
}

HGC pglCreateContext(const PGLConfig& config, bool direct) {
    const ContextsGuard lock;
    if (!glVisual()) return nullptr;
    GLXContext native = glXCreateContext(glDisplay(), glVisual(), nullptr, direct);
    // Most servers refuse indirect rendering.
    if (!native && !direct) native = glXCreateContext(glDisplay(), glVisual(), nullptr, True);
    return native ? &contexts.emplace_back(PGLContext{native, config}) : nullptr;
}

void pglDestroyContext(HGC context) {
    if (!context) return;
    const ContextsGuard lock;
    // A broken connection skips only this call. The entry is removed either way, and the handle is
    // dead afterwards.
    if (glVisual()) glXDestroyContext(glDisplay(), context->native);
    contexts.remove_if([&](const PGLContext& candidate) { return &candidate == context; });
}

bool pglMakeCurrent(HGC context, HWND window) {
    const ContextsGuard lock;
    if (!glVisual()) return false;
    if (!context) return window == NO_WINDOW && glXMakeCurrent(glDisplay(), None, nullptr);
    if (!WinIsWindow(window) || !glXMakeCurrent(glDisplay(), window, context->native)) return false;
    if (!context->config.doubleBuffered) {  // all windows have two buffers; it uses the one that is seen
        glDrawBuffer(GL_FRONT);
        glReadBuffer(GL_FRONT);
    }
    return true;
}

void pglSwapBuffers(HWND window) {
    // Called before the lock is taken, so a monitor that waits here does not hold up other
    // threads' contexts.
    if (FrameMonitor* monitor = frameMonitor) monitor->frameDrawn(window);
    const ContextsGuard lock;
    if (glVisual()) glXSwapBuffers(glDisplay(), window);
}

PixelBlock readFramePixels(ISize size) {
    PixelBlock pixels(size);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // PixelBlock has no padding. With OpenGL's default alignment of 4, a row of 5 pixels would
    // take 16 bytes instead of 15 and the last rows would overrun the block.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.bytes.data());
    glPopClientAttrib();
    return pixels;
}

uint32_t frameMillisecondCount() {
    FrameMonitor* monitor = frameMonitor;
    return monitor ? monitor->millisecondCount() : millisecondCount();
}

uint32_t FrameMonitor::millisecondCount() {
    // Unqualified, the name would find this method again and recurse without end.
    return pelorin::millisecondCount();
}

void setFrameMonitor(FrameMonitor* monitor) {
    frameMonitor = monitor;
}

void setStrandedThreadAction(void (*action)()) {
    strandedThreadAction = action;
}

void strandInDriver() {
    if (void (*action)() = strandedThreadAction) action();
    if (std::exchange(holdsContextsLock, false)) contextsLock.unlock();
    // pause returns after a signal handler has run, hence the loop.
    for (;;) pause();
}

}  // namespace pelorin
