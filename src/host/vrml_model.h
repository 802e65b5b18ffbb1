#pragma once

namespace pelorin {

// A loaded world, as its canvas sees it. Models are made, used and deleted under the GL lock.
class VRMLModel {
public:
    virtual ~VRMLModel() = default;

    virtual void advance(double seconds) = 0;
    // Draws into the current context, and clears it first.
    virtual void render() = 0;
    // Whether the file could be read as a world of this version.
    virtual bool isValid() const = 0;
    virtual int version() const = 0;

    virtual void setURL(const char* url) = 0;
    // Degrees about x and about y, for the view that frames the world.
    virtual void setRotation(double tilt, double spin) = 0;
    virtual void setAspect(double aspect) = 0;
    virtual void setActive(bool active) = 0;
    virtual void setUseViewpoints(bool use) = 0;
    virtual void setAnimateTransitions(bool animate) = 0;

    virtual void setViewDistance(double /*distance*/) {}
    virtual void setNormalLength(double /*length*/) {}
    virtual void setShowBounds(bool /*show*/) {}
    virtual void setTextures(bool /*apply*/) {}
    virtual void setTransitionTime(double /*seconds*/) {}
    virtual void setAnimation(bool /*run*/) {}

    virtual void setMouseMode0() {}
    virtual void setMouseMode1() {}
    virtual void setMouseMode2() {}
    virtual void setMouseMode3() {}
    virtual void mouseDrag(int /*button*/, int /*action*/, int /*x*/, int /*y*/) {}
};

}  // namespace pelorin
