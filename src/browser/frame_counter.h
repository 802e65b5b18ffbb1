#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "browser/browser.h"
#include "platform/window/gl_binding.h"

namespace pelorin {

// Counts each window's frames from the delivery of its world, but none that may have gone without a file that it asked
// for, and runs each window's clock by them. Together with Delivery::IN_STEP this makes a frame's picture a matter of
// its number alone.
class FrameCounter : public FrameMonitor {
public:
    // Without a frame time, the clock moves by what the counted frames really take.
    FrameCounter(std::optional<int> lastFrame, std::optional<uint32_t> frameTime)
        : lastFrame_(lastFrame), frameTime_(frameTime) {}
    ~FrameCounter() override { setFrameMonitor(nullptr); }

    // Before the browser runs. The counter must outlive the browser's shut-down.
    void watch(Browser& browser, const std::vector<Browser::Instance*>& instances);

    // Whether every window has drawn its last frame.
    bool isFinished() const;
    // Those frames, from left to right.
    std::vector<PixelBlock> lastPictures() const;

private:
    // Each is changed only by the thread that draws in its window; the picture under the lock.
    struct Track {
        NPP instance = nullptr;
        HWND window = NO_WINDOW;
        bool hasWorld = false;
        int64_t frames = 0;
        uint32_t lastFrameEnd = 0;
        std::optional<PixelBlock> lastPicture;
    };

    void frameDrawn(HWND canvas) override;
    uint32_t millisecondCount() override;
    uint32_t takeRealFrameTime(Track& track) const;

    const std::optional<int> lastFrame_;
    const std::optional<uint32_t> frameTime_;
    Browser* browser_ = nullptr;
    mutable std::mutex picturesLock_;
    std::vector<Track> tracks_;
};

}  // namespace pelorin
