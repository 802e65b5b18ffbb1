#pragma once

#include "render/opengl_process.h"

namespace pelorin {

// Answers set_fraction with a value blended from the two keys round the fraction. Values are blended component by
// component, rotations and normals too.
class InterpolatorProcess : public OpenGLProcess {
public:
    using OpenGLProcess::OpenGLProcess;

    void receiveEvent(VRNode& node, VRField& dst, const VRField& src, VRTime time) final;

protected:
    // So far, from 0 to 1, along the way from one key to the next.
    struct KeyBlend {
        size_t from, to;
        float t;
    };

private:
    static KeyBlend findKeys(std::span<const float> keys, float fraction);

    // Writes `output`; false when there is nothing to send.
    virtual bool interpolate(VRNode& node, const KeyBlend& blend, VRField& output) const = 0;
};

// One value per key.
template <class KeyValues, class Output>
class SingleValueInterpolator final : public InterpolatorProcess {
    using InterpolatorProcess::InterpolatorProcess;
    bool interpolate(VRNode& node, const KeyBlend& blend, VRField& output) const override;
};

// A block of vectors per key.
class BlockInterpolator final : public InterpolatorProcess {
    using InterpolatorProcess::InterpolatorProcess;
    bool interpolate(VRNode& node, const KeyBlend& blend, VRField& output) const override;
};

using ColorInterpolatorProcess = SingleValueInterpolator<VRMFColor, VRSFColor>;
using OrientationInterpolatorProcess = SingleValueInterpolator<VRMFRotation, VRSFRotation>;
using PositionInterpolatorProcess = SingleValueInterpolator<VRMFVec3f, VRSFVec3f>;
using ScalarInterpolatorProcess = SingleValueInterpolator<VRMFFloat, VRSFFloat>;
using CoordinateInterpolatorProcess = BlockInterpolator;
using NormalInterpolatorProcess = BlockInterpolator;

}  // namespace pelorin
