/*
 * Adapts a VRML 2.0 world to the interface through which the canvas drives any model. The
 * constructor loads the file at once and keeps the outcome, so the owner has to ask isValid before
 * using the model. After that each call goes straight to the world, which holds all the settings;
 * nothing is cached here.
 */
#pragma once

#include "host/vrml_model.h"
#include "vrml2/vrscene.h"

namespace pelorin {

class VRML2Model final : public VRMLModel {
public:
    // A failed load does not throw by itself: the object exists all the same, and only loaded_
    // tells. What the load throws passes to the caller.
    VRML2Model(const char* file, const char* baseURL) : loaded_(world_.load(file, baseURL)) {}

    void advance(double seconds) override { world_.advance(seconds); }
    void render() override { world_.render(); }
    bool isValid() const override { return loaded_; }
    int version() const override { return 2; }

    void setURL(const char* url) override { world_.state().worldUrl = url; }
    void setRotation(double tilt, double spin) override { world_.setRotation(tilt, spin); }
    void setAspect(double aspect) override { world_.setAspect(aspect); }
    // A model is never switched off.
    void setActive(bool /*active*/) override { world_.setActive(true); }
    void setUseViewpoints(bool use) override { world_.setUseViewpoints(use); }
    void setAnimateTransitions(bool animate) override { world_.setAnimateTransitions(animate); }

    void setViewDistance(double distance) override { world_.setViewDistance(distance); }
    void setNormalLength(double length) override { world_.setNormalLength(length); }
    void setShowBounds(bool show) override { world_.setShowBounds(show); }
    void setTextures(bool apply) override { world_.setTextures(apply); }
    void setTransitionTime(double seconds) override { world_.setTransitionTime(seconds); }
    void setAnimation(bool run) override { world_.setAnimation(run); }

    void setMouseMode0() override { world_.setMouseMode(0); }
    void setMouseMode1() override { world_.setMouseMode(1); }
    void setMouseMode2() override { world_.setMouseMode(2); }
    void setMouseMode3() override { world_.setMouseMode(3); }
    void mouseDrag(int button, int action, int x, int y) override {
        // Button and action are cut to a byte each, so only values from 0 to 255 arrive unchanged.
        world_.mouseDrag(static_cast<uint8_t>(button), static_cast<uint8_t>(action), x, y);
    }

private:
    // Must stay ahead of loaded_: members are initialised in the order of their declaration, and
    // loaded_ gets its value from a call on the world.
    VRWorld world_;
    bool loaded_;
};

}  // namespace pelorin
