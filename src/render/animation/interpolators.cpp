/*
 * Turns a fraction that arrives at an interpolator node into a blended value and sends it on.
 * receiveEvent lets the base class handle the event, findKeys picks two neighbouring keys and a
 * weight, and the subclass's interpolate mixes their values into the output field. Nothing is sent
 * when the keys are empty or interpolate declines.
 */
#include "render/animation/interpolators.h"

#include <algorithm>

namespace pelorin {
namespace {

// Keeps the division in findKeys away from zero when two keys are equal or there is only one.
constexpr float MIN_KEY_SPAN = 0.0001f;

float mix(float a, float b, float t) {
    return (1 - t) * a + t * b;
}

template <size_t N>
std::array<float, N> mix(const std::array<float, N>& a, const std::array<float, N>& b, float t) {
    std::array<float, N> mixed;
    for (size_t i = 0; i < N; ++i) mixed[i] = mix(a[i], b[i], t);
    return mixed;
}

}  // namespace

void InterpolatorProcess::receiveEvent(VRNode& node, VRField& dst, const VRField& src, VRTime time) {
    const auto* fraction = findField<VRSFFloat>(node, "set_fraction");
    // This exists only where a route leaves it; otherwise nothing needs computing.
    VRField* output = node.getField("value_changed", false);
    OpenGLProcess::receiveEvent(node, dst, src, time);
    if (&dst != fraction || !output || output->isDefault) return;

    const auto keys = fieldOf<VRMFFloat>(node, "key").values();
    if (!keys.empty() && interpolate(node, findKeys(keys, fraction->value), *output)) {
        output->sendEvent(static_cast<float>(time));
    }
}

// Keys need not ascend, so they are searched in order. The last pair serves whatever lies in none.
InterpolatorProcess::KeyBlend InterpolatorProcess::findKeys(std::span<const float> keys, float fraction) {
    const auto pair =
        std::adjacent_find(keys.begin(), keys.end(), [&](float a, float b) { return a <= fraction && fraction < b; });
    size_t to = pair - keys.begin() + 1;
    // With keys 0, 0.5 and 1, a fraction of 0.75 gives from 1, to 2 and t 0.5. A fraction of 1
    // lies in no pair and gives the last pair with t 1; -0.2 gives the first key alone.
    if (pair == keys.end()) to = fraction < keys.front() ? 0 : keys.size() - 1;
    const size_t from = to > 0 ? to - 1 : 0;

    const float span = std::max(keys[to] - keys[from], MIN_KEY_SPAN);
    return {from, to, std::clamp((fraction - keys[from]) / span, 0.0f, 1.0f)};
}

template <class KeyValues, class Output>
bool SingleValueInterpolator<KeyValues, Output>::interpolate(VRNode& node, const KeyBlend& blend,
                                                             VRField& output) const {
    const auto values = fieldOf<KeyValues>(node, "keyValue").values();
    auto* result = fieldCast<Output>(&output);
    // blend.to is never below blend.from, so this one check covers both.
    if (!result || blend.to >= values.size()) return false;
    result->value = mix(values[blend.from], values[blend.to], blend.t);
    return true;
}

bool BlockInterpolator::interpolate(VRNode& node, const KeyBlend& blend, VRField& output) const {
    const auto& keyValue = fieldOf<VRMFVec3f>(node, "keyValue");
    auto* result = fieldCast<VRMFVec3f>(&output);
    // IS can make the two one field.
    if (!result || result == &keyValue) return false;

    // The caller has ruled out an empty key field, so this can't divide by zero. Vectors left over
    // are ignored: 10 for 3 keys make blocks of 3.
    const int32_t perKey = keyValue.count() / fieldOf<VRMFFloat>(node, "key").count();
    const auto from = keyValue.values().subspan(blend.from * perKey, perKey);
    const auto to = keyValue.values().subspan(blend.to * perKey, perKey);
    result->setCount(perKey);
    std::transform(from.begin(), from.end(), to.begin(), result->editValues().begin(),
                   [&](const Float3& a, const Float3& b) { return mix(a, b, blend.t); });
    return true;
}

// The template's body is only in this file, so each version the header names must be instantiated
// here.
template class SingleValueInterpolator<VRMFColor, VRSFColor>;
template class SingleValueInterpolator<VRMFRotation, VRSFRotation>;
template class SingleValueInterpolator<VRMFVec3f, VRSFVec3f>;
template class SingleValueInterpolator<VRMFFloat, VRSFFloat>;

}  // namespace pelorin
