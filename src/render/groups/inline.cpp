#include "render/groups/inline.h"

#include "platform/runtime/scoped.h"
#include "render/bounds.h"
#include "render/viewer_state.h"

namespace pelorin {
namespace {

// A file that can't be read is not remembered.
CachedInline* findOrLoadInline(const IString& file, const IString& url) {
    return findOrLoad(currentViewer->inlineCache, url, [&] {
        auto entry = std::make_unique<CachedInline>();
        entry->world.url = url;
        entry->world.setSharedState(*currentWorldState);
        return entry->world.load(file, url) ? std::move(entry) : nullptr;
    });
}

void fetchWorld(InlineRenderData& data) {
    data.world.advance(findOrLoadInline);
    if (!data.world.found()) return;
    currentViewer->inlineLoaded = true;
    ++currentViewer->contentRevision;
}

// Where a world inlines itself, directly or through others, it ends. Its nodes count towards the same MAX_DRAW_DEPTH as
// those around the Inline.
void renderWorld(CachedInline& entry) {
    if (entry.beingDrawn) return;
    const ScopedValue drawing(entry.beingDrawn, true);
    entry.world.topNodes->render();
}

}  // namespace

void InlineRenderData::bind(VRNode& node) {
    bindField(bboxCenter, node, "bboxCenter");
    bindField(bboxSize, node, "bboxSize");
    world.bind(fieldOf<VRMFString>(node, "url"));
}

void InlineProcess::render(VRNode& node) {
    if (renderPass != PASS_LIGHTS && renderPass != PASS_DRAW) return;
    InlineRenderData& data = dataOf(node);
    if (!data.world.active()) return;

    // Also while the world has yet to come. Without a given box only the world's own counts, once it is here.
    if (currentWorldState->accumulateBox) {
        if (const std::optional<BoundingBox> declared = givenBox(*data.bboxCenter, data.bboxSize)) {
            accumulatePoint(declared->min);
            accumulatePoint(declared->max);
        }
        markBoxRestlessIfDriven(node);
    }
    data.world.found() ? renderWorld(*data.world.found()) : fetchWorld(data);
}

}  // namespace pelorin
