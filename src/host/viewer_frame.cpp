/*
 * Lends out frames from a pool that grows only when none is free. A released frame loses its
 * instance and its world, is parked on the desktop and keeps its canvas for the next taker.
 */
#include "host/viewer_frame.h"

#include <algorithm>

namespace pelorin {
namespace {

constexpr unsigned long VIEWER_FRAME_ID = 1000;
constexpr ISize PARKED_SIZE{5, 5};

}  // namespace

ViewerFrame::ViewerFrame() : IFrameWindow("Pelorin", VIEWER_FRAME_ID), canvas(*this) {
    setClient(canvas);
    canvas.setIdlePriority(true);
    GLCanvas::setFrameSleep(1);
}

void ViewerFrame::park() const {
    sizeTo(PARKED_SIZE);
    hide();
    setParentAndOwner(HWND_DESKTOP);
}

ViewerFrame& ViewerFramePool::takeViewerFrame() {
    const auto free = std::find_if(frames_.begin(), frames_.end(), [](const auto& frame) { return !frame->inUse; });
    // A new frame is made already in use. The list holds pointers, so references to frames stay
    // good as it grows.
    ViewerFrame& frame = free != frames_.end() ? **free : *frames_.emplace_back(std::make_unique<ViewerFrame>());
    frame.inUse = true;
    return frame;
}

void ViewerFramePool::releaseViewerFrame(ViewerFrame& frame) {
    frame.canvas.instance = nullptr;
    frame.canvas.clearModel();
    frame.park();
    frame.inUse = false;
}

bool ViewerFramePool::stopAll() {
    for (const auto& frame : frames_) frame->canvas.stop(false);
    // This pass ends at the first canvas that fails, but all have had the first call by then.
    return std::all_of(frames_.begin(), frames_.end(), [](const auto& frame) { return frame->canvas.stop(true); });
}

}  // namespace pelorin
