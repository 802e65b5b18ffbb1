/*
 * Keeps the one GL lock that the canvases share, and ties an OpenGL context to the window it is
 * bound to. initGLLock must run before glLock is first called, and no reference may be used after
 * termGLLock.
 */
#include "host/gl_context.h"

#include <array>
#include <memory>

namespace pelorin {
namespace {

std::unique_ptr<IPrivateResource> theGLLock;

std::optional<PGLConfig> chooseConfig(PGLAttribute buffering) {
    return pglChooseConfig(std::array{buffering, PGL_RGBA, PGL_END});
}

}  // namespace

IPrivateResource& glLock() {
    return *theGLLock;
}

void initGLLock() {
    theGLLock = std::make_unique<IPrivateResource>();
}

void termGLLock() {
    theGLLock.reset();
}

GLContext::GLContext(bool direct, bool doubleBuffer) : hgc_(create(direct, doubleBuffer)) {}

GLContext::~GLContext() {
    release(boundHwnd_);
    pglDestroyContext(hgc_);
}

// A single-buffered request falls back on a double-buffered configuration if there is no other. A
// null result makes each later makeCurrent fail.
HGC GLContext::create(bool direct, bool doubleBuffer) {
    if (pglQueryCapability() <= 0 || pglQueryVersion().major < 1) return nullptr;
    std::optional<PGLConfig> config = doubleBuffer ? std::nullopt : chooseConfig(PGL_SINGLEBUFFER);
    if (!config) config = chooseConfig(PGL_DOUBLEBUFFER);
    return config ? pglCreateContext(*config, direct) : nullptr;
}

bool GLContext::makeCurrent(HWND window) {
    if (window != NO_WINDOW && window == boundHwnd_) return true;
    if (!hgc_ || !pglMakeCurrent(hgc_, window)) return false;
    // Noted only after the driver has agreed, so a failed attempt is repeated at the next call.
    boundHwnd_ = window;
    return true;
}

void GLContext::release(HWND window) {
    // Lets the destructor call this again after an earlier release without touching the driver.
    if (window == NO_WINDOW || window != boundHwnd_) return;
    pglMakeCurrent(nullptr, NO_WINDOW);
    boundHwnd_ = NO_WINDOW;
}

}  // namespace pelorin
