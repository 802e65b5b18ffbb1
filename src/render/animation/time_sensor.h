#pragma once

#include "render/animation/event_out.h"
#include "render/opengl_process.h"

namespace pelorin {

// Whether the sensor runs is the value of isActive; it has no other state.
struct TimeSensorRenderData final : RenderData {
    void bind(VRNode& node) override;

    bool hasStopTime() const { return stopTime->value > startTime->value; }
    VRTime endOfFirstCycle() const { return startTime->value + cycleInterval->value; }
    bool startsAt(VRTime now) const;
    bool endsAt(VRTime now) const;
    VRTime endTime(VRTime now) const;

    void sendTimeAndFraction(VRTime valueTime, VRTime eventTime) const;

    // The steps of an incoming event, in order.
    bool refuses(const VRField& dst, const VRField& src) const;
    bool stopsRunAt(const VRField& dst, const VRField& src, VRTime at) const;
    bool takesEnabling(const VRField& dst, const VRField& src, VRTime at) const;

    const VRSFTime *cycleInterval = nullptr, *startTime = nullptr, *stopTime = nullptr;
    const VRSFBool *enabled = nullptr, *loop = nullptr;
    EventOut<VRSFTime> cycleTime, time;
    EventOut<VRSFFloat> fraction_changed;
    EventOut<VRSFBool> isActive;
};

// Turns the world's clock into events: from startTime, for one cycle or in a loop, until stopTime.
class TimeSensorProcess final : public ProcessWith<TimeSensorRenderData> {
public:
    using ProcessWith::ProcessWith;

    void tick(VRNode& node, VRTime now) override;
    void receiveEvent(VRNode& node, VRField& dst, const VRField& src, VRTime time) override;

private:
    // A copy, since an event that is sent may come back and bind the node's data to another instance.
    TimeSensorRenderData getSensorData(VRNode& node) const { return dataOf(node); }
};

}  // namespace pelorin
