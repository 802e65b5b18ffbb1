/*
 * Joins a browser window to a frame borrowed from the pool. setWindow subclasses the window, so
 * that pluginWindowProc sees its messages, and puts the frame inside it. The frame is taken at the
 * first window and kept when the window changes, so showWorld has an effect only after that.
 */
#include "host/plugin_instance.h"

namespace pelorin {

PluginInstance::~PluginInstance() {
    // The frame belongs to the pool, so it is handed back and not deleted.
    if (frame_) ViewerFramePool::releaseViewerFrame(*frame_);
    detachFromWindow();
}

void PluginInstance::setWindow(HWND window) {
    // The same window again can mean a new size, so the frame is fitted to it once more.
    if (window == browserWindow_) {
        if (window != NO_WINDOW) placeFrame();
        return;
    }
    detachFromWindow();
    if (window == NO_WINDOW) return;
    attachInstanceToWindow(window);
    frame_ ? reattachFrame() : attachFrame();
}

void PluginInstance::showWorld(const char* url, const char* fileName) {
    if (!frame_) return;
    frame_->canvas.setBaseURL(url);
    frame_->canvas.setWorldFile(makeTempCopy(fileName));
}

PluginInstance* PluginInstance::instanceFromWindow(HWND window) {
    return static_cast<PluginInstance*>(WinQueryWindowPtr(window));
}

void PluginInstance::attachInstanceToWindow(HWND window) {
    browserWindow_ = window;
    // The former procedure is kept for two uses: pluginWindowProc passes messages on to it, and
    // detachFromWindow puts it back.
    oldWindowProc_ = WinSubclassWindow(window, pluginWindowProc);
    WinSetWindowPtr(window, this);
}

void PluginInstance::detachFromWindow() {
    WinSubclassWindow(browserWindow_, oldWindowProc_);
    WinSetWindowPtr(browserWindow_, nullptr);
    browserWindow_ = NO_WINDOW;
}

void PluginInstance::attachFrame() {
    frame_ = &pool_.takeViewerFrame();
    frame_->canvas.instance = handle_;
    reattachFrame();
}

void PluginInstance::reattachFrame() {
    frame_->park();
    frame_->setParentAndOwner(browserWindow_);
    placeFrame();
    frame_->show();
}

void PluginInstance::placeFrame() {
    const ISize size = IWindow(browserWindow_).size();
    frame_->moveSizeTo({{0, 0}, size});
    // The canvas takes this size over at its next frame, on its own thread.
    frame_->canvas.setSize(size);
}

MRESULT PluginInstance::pluginWindowProc(HWND window, Message message, MPARAM first, MPARAM second) {
    PluginInstance* instance = instanceFromWindow(window);
    if (!instance) return 0;
    if (message == WM_PAINT) {
        WinBeginPaint(window);  // the frame covers all there is to draw
        return 0;
    }
    if (message == WM_MOVE && instance->frame_->isValid()) instance->reattachFrame();
    return (instance->oldWindowProc_ ? instance->oldWindowProc_ : WinDefWindowProc)(window, message, first, second);
}

}  // namespace pelorin
