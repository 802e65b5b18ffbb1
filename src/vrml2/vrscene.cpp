/*
 * Loads a VRML file into a tree of nodes, draws it, and runs a world's clock. Worlds have the
 * library of standard types as their outer scope; it is made on first need and then shared.
 * Advancing moves the clock and ticks the sensors, while rendering goes through the process
 * "Scene" or, without one, straight to the top nodes.
 */
#include "vrml2/vrscene.h"

#include "vrml2/dump.h"
#include "vrml2/limits.h"
#include "vrml2/vrinput.h"

namespace pelorin {

std::unique_ptr<VRLibrary> protoLibrary;

namespace {

VRLibrary* getProtoLibrary() {
    if (!protoLibrary) protoLibrary = std::make_unique<VRLibrary>();
    return protoLibrary.get();
}

}  // namespace

bool VRScene::load(const IString& file, const IString& url) {
    VRInput input(file);
    if (!input.checkHeader()) return false;
    if (WorldState* state = getWorldState()) state->worldUrl = url;
    return parse(input) && topNodes;
}

bool VRScene::write(int indent) const {
    dumpAt(0) << "#VRML V2.0 utf8" << std::endl;
    if (topNodes) topNodes->write(indent);
    if (routes) routes->write(indent);
    return true;
}

void VRScene::render() {
    if (!topNodes) return;
    if (getWorldState()) beginWalk(*getWorldState());
    if (VRProcess* sceneProcess = findProcess("Scene")) {
        sceneProcess->render(*this);
    } else {
        topNodes->render();
    }
}

void VRScene::addNode(std::unique_ptr<VRNode> node) {
    if (!topNodes) topNodes = std::make_unique<VRNodes>();
    topNodes->add(std::move(node));
}

VRLibrary::VRLibrary() {
    load(NODE_LIBRARY_FILE, NODE_LIBRARY_FILE);
}

void termProtoLibrary() {
    protoLibrary.reset();
}

VRWorld::VRWorld() : VRScene(getProtoLibrary()) {
    // Set here and not through the base constructor, because ownState_ is constructed only after
    // the base.
    setWorldState(&ownState_);
    reportLimitsAgain();
}

// The nodes go while the state that they point to is still there.
VRWorld::~VRWorld() {
    // ownState_ is destroyed before the base class that owns the nodes, so their destruction can't
    // be left to the base destructor.
    ownState_.close();
    namedChildren.clear();
    topNodes.reset();
    destroyContent();
    setWorldState(nullptr);
}

void VRWorld::advance(double seconds) {
    WorldState& world = state();
    world.frameTime = static_cast<float>(seconds);
    // Time runs on while animation is off, so sensors resume at the current time and not where
    // they stopped.
    world.clock += seconds;
    if (!world.animation) return;

    forwardedEvents.refill(MAX_FORWARDED_EVENTS);
    const VRTime now = world.clock;
    // NOLINTNEXTLINE(modernize-loop-convert): a tick may change the list
    for (size_t i = 0; i < world.sensors.size(); ++i) world.sensors[i]->tick(now);
}

void VRWorld::setUseViewpoints(bool on) {
    state().setUseViewpoints(on);
    if (!on) state().frameScene = state().measureScene = true;
}

}  // namespace pelorin
