// The two field classes that own nodes. Events pass through them without changing them.
#pragma once

#include "vrml2/value_fields.h"
#include "vrml2/vrnode.h"

namespace pelorin {

class VRSFNode final : public VRSField {
public:
    static constexpr FieldClass CLASS = FieldClass::SF_NODE;

    VRSFNode() : VRSField(CLASS) {}
    bool read(VRInput& input) override;
    bool write(int indent) const override;
    void render() const override;

    std::unique_ptr<VRNode> node;
};

// Its values are the nodes of `nodes`, and null for each element that gave none.
class VRMFNode final : public VRMFArray<FieldClass::MF_NODE, VRNode*, 64> {
public:
    bool write(int indent) const override;
    void render() const override { nodes->render(); }

    const std::unique_ptr<VRNodes> nodes = std::make_unique<VRNodes>();

private:
    bool readElement(VRInput& input) override;
};

}  // namespace pelorin
