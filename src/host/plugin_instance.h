#pragma once

#include "host/viewer_frame.h"

namespace pelorin {

// What the plug-in keeps for one document: the browser's window, which it subclasses, and the frame inside it.
// For the browser's thread only.
class PluginInstance {
public:
    PluginInstance(NPP handle, ViewerFramePool& pool) : handle_(handle), pool_(pool) {}
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    void setWindow(HWND window);
    // Hands a copy of the file to the canvas. Without a window the world is lost.
    void showWorld(const char* url, const char* fileName);

    bool hasFrame() const { return frame_ != nullptr; }

private:
    static PluginInstance* instanceFromWindow(HWND window);
    static MRESULT pluginWindowProc(HWND window, Message message, MPARAM first, MPARAM second);

    void attachInstanceToWindow(HWND window);
    void detachFromWindow();
    void attachFrame();
    void reattachFrame();
    void placeFrame();

    NPP handle_;
    ViewerFramePool& pool_;
    HWND browserWindow_ = NO_WINDOW;
    WindowProc oldWindowProc_ = nullptr;
    ViewerFrame* frame_ = nullptr;  // the pool's; taken with the first window, and kept to the end
};

}  // namespace pelorin
