#pragma once

#include <memory>

#include "platform/runtime/collections.h"
#include "vrml2/value_types.h"

namespace pelorin {

class VRInput;
struct WorldState;

// A ROUTE statement as written: both ends are a DEF name and an event name, joined by ".".
struct VRRoute {
    // From behind the keyword.
    bool read(VRInput& input);
    void write(int indent) const;
    bool setState(int32_t newState);

    IString from, to;
    int32_t state = 0;
};

struct VRRoutes : LinkedSequence<std::unique_ptr<VRRoute>> {
    void write(int indent) const;
    bool setState(int32_t newState);
};

// Null when no ROUTE statement stands here, or when it can't be read.
std::unique_ptr<VRRoute> readRoute(VRInput& input);

// Links the fields that the world's routes name. A route that names nothing yet is tried again by the next call.
void resolveRoutes(WorldState& state);

}  // namespace pelorin
