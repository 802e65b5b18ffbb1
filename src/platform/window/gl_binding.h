// OpenGL contexts, and their binding to windows. Everything here may be called from any thread.
#pragma once

#include <optional>
#include <span>

#include "platform/window/windows.h"

namespace pelorin {

struct PGLContext;
using HGC = PGLContext*;

enum PGLAttribute { PGL_END = 0, PGL_RGBA = 4, PGL_DOUBLEBUFFER = 5, PGL_SINGLEBUFFER = 18 };

// Every configuration has true colour and a depth buffer.
struct PGLConfig {
    bool doubleBuffered;
};

struct PGLVersion {
    int major = 0, minor = 0;
};

// Above 0 when the display has OpenGL.
int pglQueryCapability();
PGLVersion pglQueryVersion();
std::optional<PGLConfig> pglChooseConfig(std::span<const PGLAttribute> attributes);

// Null on failure.
HGC pglCreateContext(const PGLConfig& config, bool direct);
void pglDestroyContext(HGC context);
// For the calling thread. A null context releases the one that it has.
bool pglMakeCurrent(HGC context, HWND window);
void pglSwapBuffers(HWND window);

// What the current context has drawn, red first in each pixel.
PixelBlock readFramePixels(ISize size);

// The counter by which frames are timed (QSV_MS_COUNT). It wraps around.
uint32_t frameMillisecondCount();

// Lets the owner of the page follow the frames that are drawn in it, and set their pace.
class FrameMonitor {
public:
    virtual ~FrameMonitor() = default;

    // On the thread that drew the frame, with its context current, just before the buffers are swapped.
    virtual void frameDrawn(HWND window) = 0;
    // The counter as the calling thread is to see it.
    virtual uint32_t millisecondCount();
};

// The monitor must outlive every thread that draws while it is set. Null for none.
void setFrameMonitor(FrameMonitor* monitor);

// The driver takes what it asks the server for unchecked, and a reply that never came would hand it made-up values.
// So a thread that meets the loss of the display inside the driver never returns there: it runs this action, lets go
// of what it holds of this layer and sleeps until the process ends. The action must outlive every thread that draws
// while it is set. Null for none.
void setStrandedThreadAction(void (*action)());

}  // namespace pelorin
