#pragma once

#include "platform/runtime/resource_lock.h"
#include "platform/window/gl_binding.h"

namespace pelorin {

// Held for every frame of every canvas. The readers and renderers have no lock of their own: this is theirs.
IPrivateResource& glLock();
void initGLLock();
void termGLLock();

// An OpenGL context. It is made, used and destroyed on one thread, which has no other.
class GLContext {
public:
    GLContext(bool direct, bool doubleBuffer);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // False also when the context could not be made.
    bool makeCurrent(HWND window);
    void release(HWND window);

private:
    static HGC create(bool direct, bool doubleBuffer);

    HGC hgc_;
    HWND boundHwnd_ = NO_WINDOW;  // being current is a matter of the thread, so no other context can change this
};

}  // namespace pelorin
