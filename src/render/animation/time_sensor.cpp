#include "render/animation/time_sensor.h"

#include <cmath>

namespace pelorin {

void TimeSensorRenderData::bind(VRNode& node) {
    bindField(cycleInterval, node, "cycleInterval");
    bindField(enabled, node, "enabled");
    bindField(loop, node, "loop");
    bindField(startTime, node, "startTime");
    bindField(stopTime, node, "stopTime");
    cycleTime.bind(node, "cycleTime");
    fraction_changed.bind(node, "fraction_changed");
    isActive.bind(node, "isActive");
    time.bind(node, "time");
}

bool TimeSensorRenderData::startsAt(VRTime now) const {
    const bool isOver = (hasStopTime() && now > stopTime->value) || (!loop->value && now >= endOfFirstCycle());
    return !(now < startTime->value) && !isOver;
}

bool TimeSensorRenderData::endsAt(VRTime now) const {
    return (hasStopTime() && now >= stopTime->value) || (!loop->value && now >= endOfFirstCycle());
}

VRTime TimeSensorRenderData::endTime(VRTime now) const {
    VRTime end = now;
    if (hasStopTime()) end = std::min(end, stopTime->value);
    return loop->value ? end : std::min(end, endOfFirstCycle());
}

void TimeSensorRenderData::sendTimeAndFraction(VRTime valueTime, VRTime eventTime) const {
    time.send(valueTime, eventTime);

    // The very end of a cycle is 1, not 0. The remainder alone can miss that by a rounding error.
    const VRTime intoCycle =
        valueTime == endOfFirstCycle() ? 0 : std::fmod(valueTime - startTime->value, cycleInterval->value);
    const bool cycleIsFull = intoCycle == 0 && eventTime > startTime->value;
    fraction_changed.send(cycleIsFull ? 1 : static_cast<float>(intoCycle / cycleInterval->value), eventTime);
}

// A run under way can't be moved or stretched, only stopped.
bool TimeSensorRenderData::refuses(const VRField& dst, const VRField& src) const {
    if (!isActive.value()) return false;
    if (&dst == cycleInterval || &dst == startTime) return true;
    const auto* stop = fieldCast<VRSFTime>(&src);
    return stop && &dst == stopTime && stop->value < startTime->value;
}

// A stopTime that has already passed ends the run at once.
bool TimeSensorRenderData::stopsRunAt(const VRField& dst, const VRField& src, VRTime at) const {
    const auto* stop = fieldCast<VRSFTime>(&src);
    return isActive.value() && stop && &dst == stopTime && stop->value < at;
}

// False when the event would set enabled to what it is, and is dropped. Disabling reports the end of a run, even when
// there is none.
bool TimeSensorRenderData::takesEnabling(const VRField& dst, const VRField& src, VRTime at) const {
    const auto* enable = fieldCast<VRSFBool>(&src);
    if (!enable || &dst != enabled) return true;
    if (enable->value == enabled->value) return false;
    if (!enable->value) {
        isActive.send(false, at);
        sendTimeAndFraction(at, at);
    }
    return true;
}

void TimeSensorProcess::tick(VRNode& node, VRTime now) {
    const TimeSensorRenderData sensor = getSensorData(node);
    if (!sensor.enabled->value) return;
    if (!sensor.isActive.value()) {
        if (!sensor.startsAt(now)) return;
        sensor.isActive.send(true, now);
    }

    if (sensor.endsAt(now)) {
        const VRTime end = sensor.endTime(now);
        sensor.isActive.send(false, now);
        sensor.sendTimeAndFraction(end, now);
    } else {
        sensor.sendTimeAndFraction(now, now);
    }

    const VRTime lastCycle = sensor.cycleTime.value();
    if (lastCycle <= sensor.startTime->value || now - lastCycle > sensor.cycleInterval->value) {
        sensor.cycleTime.send(now, now);
    }
}

void TimeSensorProcess::receiveEvent(VRNode& node, VRField& dst, const VRField& src, VRTime time) {
    const TimeSensorRenderData sensor = getSensorData(node);
    if (sensor.refuses(dst, src)) return;
    const bool stopsNow = sensor.stopsRunAt(dst, src, time);
    if (!sensor.takesEnabling(dst, src, time)) return;

    OpenGLProcess::receiveEvent(node, dst, src, time);
    // What the tick sends may come back here along routes; events go at most MAX_EVENT_DEPTH steps deep.
    if (stopsNow) tick(node, time);
}

}  // namespace pelorin
