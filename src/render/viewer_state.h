#pragma once

#include <GL/gl.h>

#include <memory>

#include "math/gl_matrix.h"
#include "texture/texture_file.h"
#include "vrml2/vrscene.h"

namespace pelorin {

struct CachedInline {
    VRInlineWorld world;
    bool beingDrawn = false;
};

// The entry under `key`, or else the one that `load` makes, which is kept. What `load` can't make (null) is not
// remembered, so it is tried again.
template <class Entry, class Load>
Entry* findOrLoad(KeySortedSet<std::unique_ptr<Entry>>& cache, IString key, Load load) {
    if (Entry* cached = lookUp(cache, key)) return cached;
    std::unique_ptr<Entry> loaded = load();
    if (!loaded) return nullptr;
    return cache.emplace(std::move(key), std::move(loaded)).first->second.get();
}

// What the renderer keeps for one world: its camera, and the files that it has fetched. The world state owns it.
struct ViewerState final : RenderData {
    // The camera glides from one view to the next. Each matrix leads from the view's coordinates into the world's.
    GLMatrix fromMatrix, toMatrix;
    float fromFieldOfView = DEFAULT_FIELD_OF_VIEW;
    float toFieldOfView = DEFAULT_FIELD_OF_VIEW;

    // Where it is now.
    GLVector eye, centre, up;
    float fieldOfView = DEFAULT_FIELD_OF_VIEW;

    // The clipping distances of a framed world.
    double framingNear = DEFAULT_NEAR_PLANE;
    double framingFar = DEFAULT_FAR_PLANE;

    GLenum nextLight = GL_LIGHT1;

    KeySortedSet<std::unique_ptr<TextureFile>> textureCache;  // by local file name, in lower case
    KeySortedSet<std::unique_ptr<CachedInline>> inlineCache;  // by URL

    // An Inline has got its world, so the next frame measures the scene again.
    bool inlineLoaded = false;
    // Counts those arrivals. Each may bring geometry and routes, so it makes every measured box stale.
    uint64_t contentRevision = 1;
    // Something that may move has gone into the accumulating box.
    bool boxRestless = false;
};

struct ClippingDistances {
    double nearPlane, farPlane;
};

// Those of the projection that the frame uses: a framed world is clipped round its box, any other as its
// NavigationInfo says.
inline ClippingDistances clippingInUse(const WorldState& state, const ViewerState& viewer) {
    if (state.frameScene) return {viewer.framingNear, viewer.framingFar};
    return {state.nearPlane, state.farPlane};
}

}  // namespace pelorin
