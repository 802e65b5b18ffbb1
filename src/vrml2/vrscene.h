#pragma once

#include <memory>

#include "vrml2/vrnode.h"
#include "vrml2/world_state.h"

namespace pelorin {

// The memory file that declares the standard node types. The host writes it before the first world is made.
inline constexpr const char* NODE_LIBRARY_FILE = "vrml2.ini";

// The root of one VRML 2.0 file.
class VRScene : public VRNode {
public:
    explicit VRScene(VRNode* outerScope = nullptr) : VRNode(outerScope, nullptr) {}

    // False when the file is not VRML 2.0 or has no top-level node.
    bool load(const IString& file, const IString& url);

    bool parse(VRInput& input) override;
    bool write(int indent) const override;
    // Hands the frame to the process "Scene".
    void render() override;

    void addNode(std::unique_ptr<VRNode> node);

    std::unique_ptr<VRNodes> topNodes;  // null while there is none
};

// The standard node types: the outermost scope of every world.
class VRLibrary final : public VRScene {
public:
    VRLibrary();
};

// Read by the first world, and kept until shut-down.
extern std::unique_ptr<VRLibrary> protoLibrary;
void termProtoLibrary();

// A scene with a state of its own.
class VRWorld : public VRScene {
public:
    VRWorld();
    ~VRWorld() override;

    // Moves the clock and ticks the sensors.
    void advance(double seconds);

    void setAspect(double aspect) { state().setAspect(aspect); }
    void setRotation(double tilt, double spin) { state().setRotation(tilt, spin); }
    void setViewDistance(double distance) { state().setViewDistance(distance); }
    void setNormalLength(double length) { state().setNormalLength(length); }
    void setTransitionTime(double seconds) { state().setTransitionTime(seconds); }
    void setTextures(bool on) { state().setTextures(on); }
    void setShowBounds(bool on) { state().setShowBounds(on); }
    void setAnimation(bool on) { state().setAnimation(on); }
    void setAnimateTransitions(bool on) { state().setAnimateTransitions(on); }
    void setActive(bool on) { state().setActive(on); }
    void setMouseMode(uint8_t mode) { state().setMouseMode(mode); }
    void mouseDrag(int button, int action, int x, int y) { state().mouseDrag(button, action, x, y); }
    // Switching them off has the world measured and framed from the next frame on.
    void setUseViewpoints(bool on);
    bool usesViewpoint() const { return state().usesViewpoint(); }
    void resetView() { state().resetView(); }

    WorldState& state() const { return *getWorldState(); }

private:
    WorldState ownState_;
};

// The world of an Inline node. Its bindable nodes, sensors, names and routes join those of the world that includes it.
class VRInlineWorld final : public VRWorld {
public:
    // Before loading; the state must outlive this world.
    void setSharedState(WorldState& shared) { setWorldState(&shared); }

    IString url;
};

}  // namespace pelorin
