// What every process needs to know about the frame being drawn. Set by the Scene process, and used under the GL lock.
#pragma once

#include "vrml2/world_state.h"

namespace pelorin {

struct ViewerState;

// A frame walks the world several times. Each process acts only in the pass that concerns it.
enum RenderPass : uint8_t {
    PASS_LIGHTS,
    PASS_BINDABLES,  // the first Viewpoint sets the camera and applies Background, Fog and NavigationInfo
    PASS_DRAW,
    PASS_WALK,  // through what is culled or not chosen, only so that its DEF names become known
    PASS_STOP,  // a Viewpoint has bound; the walk unwinds
};

inline RenderPass renderPass = PASS_DRAW;
inline WorldState* currentWorldState = nullptr;
inline ViewerState* currentViewer = nullptr;

// While this is above 0, frames are drawn with the scissor test off, so that a new background covers the whole window.
inline int scissorOffFrames = 0;

inline void clearWholeWindowSoon() {
    scissorOffFrames = 2;
}

}  // namespace pelorin
