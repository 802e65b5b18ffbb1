/*
 * Watches whether a box is in view or holds the viewer, and sends events when that changes. In the
 * drawing pass render() puts its finding in the node's data; tick() compares the finding with
 * isActive and passes on the difference. The two steps meet only in that data, so tick() needs no
 * drawing state of its own.
 */
#include "render/animation/view_sensors.h"

#include "render/bounds.h"
#include "render/local_eye.h"

namespace pelorin {
namespace {

// The faces do not count as inside, so a box with a size of 0 along an axis holds no point.
bool isStrictlyInside(const GLVector& p, const BoundingBox& box) {
    return box.min.x < p.x && p.x < box.max.x && box.min.y < p.y && p.y < box.max.y && box.min.z < p.z &&
           p.z < box.max.z;
}

}  // namespace

void RegionSensorRenderData::bind(VRNode& node) {
    bindField(center, node, "center");
    bindField(size, node, "size");
    bindField(enabled, node, "enabled");
    isActive.bind(node, "isActive");
    enterTime.bind(node, "enterTime");
    exitTime.bind(node, "exitTime");
}

void RegionSensorRenderData::showRegion(bool triggered) const {
    if (!currentWorldState->showBounds) return;
    // Blue while triggered, red otherwise.
    glColor3f(!triggered, 0, triggered);
    drawBox(region());
}

// isActive serves as the memory of the last result, so the same result again sends nothing.
void RegionSensorRenderData::sendChangeTo(bool triggered, VRTime now) const {
    if (isActive.value() == triggered) return;
    isActive.send(triggered, now);
    (triggered ? enterTime : exitTime).send(now, now);
}

void VisibilitySensorProcess::render(VRNode& node) {
    if (renderPass != PASS_DRAW) return;
    VisibilitySensorRenderData& sensor = dataOf(node);
    sensor.visible = isBoxVisible(sensor.region());
    sensor.showRegion(sensor.visible);
}

void VisibilitySensorProcess::tick(VRNode& node, VRTime now) {
    const VisibilitySensorRenderData& sensor = dataOf(node);
    if (sensor.enabled->value) sensor.sendChangeTo(sensor.visible, now);
}

void ProximitySensorRenderData::bind(VRNode& node) {
    RegionSensorRenderData::bind(node);
    position_changed.bind(node, "position_changed");
    orientation_changed.bind(node, "orientation_changed");
}

void ProximitySensorProcess::render(VRNode& node) {
    if (renderPass != PASS_DRAW) return;
    ProximitySensorRenderData& sensor = dataOf(node);
    const std::optional<LocalEye> eye = findLocalEye();
    // Without an eye the last finding and values stay.
    if (!eye) return;

    const GLVector outwards = unitOrZero(eye->position - sensor.center->value);
    sensor.inside = isStrictlyInside(eye->position, sensor.region());
    sensor.position_changed.set(eye->position.xyz());
    sensor.orientation_changed.set({outwards.x, outwards.y, outwards.z, 0});
    sensor.showRegion(sensor.inside);
}

void ProximitySensorProcess::tick(VRNode& node, VRTime now) {
    const ProximitySensorRenderData& sensor = dataOf(node);
    if (!sensor.enabled->value) return;
    sensor.sendChangeTo(sensor.inside, now);
    // Read after the change has gone out, so the tick in which the viewer enters already sends a
    // position, and the one in which it leaves sends none.
    if (!sensor.isActive.value()) return;
    sensor.position_changed.send(now);
    sensor.orientation_changed.send(now);
}

}  // namespace pelorin
