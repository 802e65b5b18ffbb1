/*
 * Advances each window's clock by its counted frames and keeps the picture of one chosen frame.
 * After watch has paired windows with instances, rendering threads report to frameDrawn, where a
 * frame delivers the world, is passed over for a file on its way, or counts.
 */
#include "browser/frame_counter.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/clock.h"

namespace pelorin {
namespace {

// Every window has a rendering thread to itself.
thread_local uint32_t clockOfWindow = 0;

}  // namespace

void FrameCounter::watch(Browser& browser, const std::vector<Browser::Instance*>& instances) {
    browser_ = &browser;
    for (Browser::Instance* instance : instances) {
        Track& track = tracks_.emplace_back();
        track.instance = &instance->handle;
        track.window = instance->window.handle();
    }
    // Comes last, since rendering threads search tracks_ without a lock and it must not grow under
    // them.
    setFrameMonitor(this);
}

uint32_t FrameCounter::millisecondCount() {
    return clockOfWindow;
}

void FrameCounter::frameDrawn(HWND canvas) {
    const auto track = std::find_if(tracks_.begin(), tracks_.end(),
                                    [&](const Track& candidate) { return WinIsChild(canvas, candidate.window); });
    if (track == tracks_.end()) return;
    // Taken for uncounted frames too, so that their time is not added to the next counted one.
    const uint32_t realTime = takeRealFrameTime(*track);
    if (!track->hasWorld) {
        // Here, between two frames, so that it is certain which is the first to know of it.
        track->hasWorld = browser_->deliverWorldIfFetched(track->instance);
        return;
    }
    if (browser_->hasWaitedForFiles(track->instance)) return;
    clockOfWindow += frameTime_.value_or(realTime);
    // Without a last frame this always returns, and no picture is kept.
    if (++track->frames != lastFrame_) return;

    PixelBlock picture = readFramePixels(WinQueryWindowPos(canvas).size);
    const std::lock_guard lock(picturesLock_);
    track->lastPicture = std::move(picture);
    browser_->wake();
}

// Since the window's last frame.
uint32_t FrameCounter::takeRealFrameTime(Track& track) const {
    const uint32_t now = pelorin::millisecondCount();
    // Unsigned subtraction survives the counter's wrap: from 4294967293 to 5 gives 8.
    return now - std::exchange(track.lastFrameEnd, now);
}

bool FrameCounter::isFinished() const {
    const std::lock_guard lock(picturesLock_);
    return std::all_of(tracks_.begin(), tracks_.end(),
                       [](const Track& track) { return track.lastPicture.has_value(); });
}

std::vector<PixelBlock> FrameCounter::lastPictures() const {
    const std::lock_guard lock(picturesLock_);
    std::vector<PixelBlock> pictures;
    for (const Track& track : tracks_) {
        if (track.lastPicture) pictures.push_back(*track.lastPicture);
    }
    return pictures;
}

}  // namespace pelorin
