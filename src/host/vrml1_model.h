#pragma once

#include "host/vrml_model.h"
#include "vrml1/world.h"

namespace pelorin {

// The model of a file that is not VRML 2.0. Making one needs a current GL context; deleting one does not.
class VRML1Model final : public VRMLModel {
public:
    explicit VRML1Model(const char* file);

    void advance(double seconds) override;
    void render() override { world_.render(); }
    bool isValid() const override { return world_.root() != nullptr; }
    int version() const override { return 1; }

    void setURL(const char* /*url*/) override {}
    void setRotation(double tilt, double spin) override;
    void setAspect(double aspect) override;
    // A model is never switched off.
    void setActive(bool /*active*/) override { world_.view.setV1Active(true); }
    void setUseViewpoints(bool use) override { world_.view.setV1UseFileCamera(use); }
    void setAnimateTransitions(bool /*animate*/) override {}

    void setMouseMode0() override { world_.view.setV1MouseMode(0); }
    void setMouseMode1() override { world_.view.setV1MouseMode(1); }
    void setMouseMode2() override { world_.view.setV1MouseMode(2); }
    void setMouseMode3() override { world_.view.setV1MouseMode(3); }
    void mouseDrag(int button, int action, int x, int y) override;

private:
    V1World world_;
};

}  // namespace pelorin
