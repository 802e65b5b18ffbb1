#pragma once

#include "host/vrml_canvas.h"
#include "platform/runtime/collections.h"

namespace pelorin {

// The window that the plug-in puts inside the browser's, filled by a canvas.
class ViewerFrame : public IFrameWindow {
public:
    ViewerFrame();

    // Hides the frame and leaves it on the desktop, where it outlives the browser's window.
    void park() const;

    VRMLCanvas canvas;
    bool inUse = true;
};

// A frame costs a window, a GL context and a thread, so frames are used again and again until the plug-in is unloaded.
// For the browser's thread only.
class ViewerFramePool {
public:
    ViewerFrame& takeViewerFrame();
    static void releaseViewerFrame(ViewerFrame& frame);

    // Stops all rendering threads. False when one is still busy after five seconds: nothing may then be destroyed.
    bool stopAll();

private:
    LinkedSequence<std::unique_ptr<ViewerFrame>> frames_;
};

}  // namespace pelorin
