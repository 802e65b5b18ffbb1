#pragma once

#include "render/opengl_process.h"

namespace pelorin {

// Binds the camera and ends the bindables pass. The camera glides here from the view before; on arrival it asks for the
// next Viewpoint, so a world with several is toured without end.
using ViewpointProcess = DrawingProcess<struct ViewpointKind>;
template <>
void ViewpointProcess::render(VRNode& node);

// Applies the world's first Background, Fog and NavigationInfo.
void applyEnvironment();

// Puts the camera so far, from 0 to 1, along the way between the viewer's two views. It is steered by three points that
// move on straight lines: the eye, and one ahead of it and one above it at the distance `reach`.
void placeCamera(ViewerState& viewer, float progress, float reach);

}  // namespace pelorin
