#pragma once

#include <atomic>
#include <mutex>
#include <optional>

#include "host/gl_context.h"
#include "platform/runtime/thread.h"
#include "platform/window/window_classes.h"

namespace pelorin {

// A window that draws with OpenGL on a thread of its own, which its first paint message starts. While the window is
// shown, the thread runs a drawing period: frame after frame, each under the GL lock.
class GLCanvas : public IWindow {
public:
    GLCanvas(unsigned long id, const IWindow* parent, const IWindow* owner, const IRectangle& rect, bool direct,
             bool doubleBuffer);
    ~GLCanvas() override { finish(); }

    // The public operations are for the browser's thread.

    // Takes effect at the start of the next frame.
    void setSize(ISize size);
    // Takes effect at the end of the next frame.
    void requestMove(IPoint target);
    void requestRedraw() { redraw_ = true; }
    void setIdlePriority(bool idle) { idlePriority_ = idle; }

    // Ends the drawing period. A new one begins if the window is still shown.
    void interrupt();
    // Ends the drawing period until the next paint or show.
    void suspend();
    // Ends the thread for good, waiting up to five seconds if asked to. True when it has ended.
    bool stop(bool wait);

    // How many 1 ms sleeps begin each frame of each canvas.
    static void setFrameSleep(int count);
    // For a thread that will never run on, since it met the loss of the display inside the driver: it lets go of what
    // it holds, and its canvas waits for it no more.
    static void strandCallingThread();

protected:
    // Stops the thread and waits as long as it takes. A derived class calls this first in its destructor, since the
    // thread uses its hooks and members.
    void finish();

    // The hooks run on the rendering thread, under the GL lock and with the context current.
    virtual void resizeGL(int cx, int cy);
    virtual void initGL() {}
    virtual void clearGL();
    virtual void advance(float /*dt*/) {}
    virtual void paintGL() {}
    virtual void cleanupGL() {}
    // Frames per second; 0 for as many as there can be.
    virtual double frameRate() const { return 0.0; }
    // The longest time step, in seconds, that advance is given.
    virtual double maxTimeStep() const { return 10.0; }

    // A side of no length counts as one pixel.
    static double aspectOf(int cx, int cy);
    // Leaves model-view as the matrix mode.
    static void setPerspective(double fieldOfView, double aspect, double nearPlane, double farPlane);
    // For a hook that was cut short: pops what it left on OpenGL's stacks.
    static void unwindStacks(int attributeDepth = 1);

    // Without direct rendering, show each frame by copying its pixels. To be set before the first paint.
    bool bitmapCopy = false;

private:
    using Presenter = void (GLCanvas::*)();

    static bool registerClass();
    static MRESULT windowProc(HWND window, Message message, MPARAM first, MPARAM second);
    static uint32_t milliseconds() { return frameMillisecondCount(); }
    static long queryPaletteSize();

    void onPaint();
    void onShow(bool shown);
    void updateVisibility();
    void setRunning(bool running);

    void renderThread();
    void runDrawingPeriod();
    bool beginSession();
    void endSession();
    void setFrameRate(double fps);
    void runLoop();
    void renderLoop() { frameLoop(&GLCanvas::swapBuffers); }
    void bitmapCopyLoop() { frameLoop(&GLCanvas::copyBitmap); }
    void frameLoop(Presenter present);
    void presentUnlessInterrupted(Presenter present);
    void renderFrame();
    void applyResize();
    void applyMove();
    void swapBuffers();
    void copyBitmap();
    void strand();
    void waitFrameInterval() const;
    void waitForWork();
    // Without a display, the driver no longer knows the window's size, and would draw whatever it takes it to be.
    bool hasWork() const { return running_ && (CONTINUOUS || redraw_) && !WinIsDisplayLost(); }
    bool keepsLooping() const { return alive_ && looping_; }
    void restartClock() { frameStart_ = lastFrame_ = milliseconds(); }

    static constexpr bool CONTINUOUS = true;
    const bool direct_, doubleBuffer_;

    // The browser's thread only.
    bool threadStarted_ = false;

    // Handed from the browser's thread to the rendering thread.
    std::atomic<bool> alive_ = true, looping_ = false, running_ = false;
    std::atomic<bool> redraw_ = false, clearPending_ = false, idlePriority_ = false;
    Wakeup wakeup_;
    std::mutex presentLock_;  // once an interrupt has taken it, no frame of that drawing period is shown
    std::mutex geometryLock_;
    std::optional<ISize> pendingSize_;
    std::optional<IPoint> pendingMove_;

    // The rendering thread only.
    GLContext* context_ = nullptr;  // on that thread's stack
    bool presenting_ = false;       // it holds presentLock_
    HWND ownerHwnd_ = NO_WINDOW;
    uint32_t frameInterval_ = 100, frameStart_ = 0, lastFrame_ = 0;  // milliseconds
    double maxStep_ = 10.0;

    IThread thread_;
};

}  // namespace pelorin
