// The groups that show one of their children.
#pragma once

#include "render/opengl_process.h"

namespace pelorin {

// Always shows its first level.
using LODProcess = DrawingProcess<struct LODKind>;
template <>
void LODProcess::render(VRNode& node);

// Shows its first choice when whichChoice names none.
using SwitchProcess = DrawingProcess<struct SwitchKind>;
template <>
void SwitchProcess::render(VRNode& node);

}  // namespace pelorin
