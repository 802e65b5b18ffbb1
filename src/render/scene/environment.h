// The bindable nodes other than Viewpoint. The first of each kind in a world is applied anew in every frame.
#pragma once

#include "render/opengl_process.h"

namespace pelorin {

// Its first sky colour is what the frame is cleared to.
using BackgroundProcess = DrawingProcess<struct BackgroundKind>;
template <>
void BackgroundProcess::render(VRNode& node);

// Always linear.
using FogProcess = DrawingProcess<struct FogKind>;
template <>
void FogProcess::render(VRNode& node);

// The clipping distances and the headlight.
using NavigationInfoProcess = DrawingProcess<struct NavigationInfoKind>;
template <>
void NavigationInfoProcess::render(VRNode& node);

}  // namespace pelorin
