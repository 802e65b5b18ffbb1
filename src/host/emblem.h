// The maker's emblem, a golden V: 10 units wide, 14 high and centred on the origin.
#pragma once

namespace pelorin {

// Tilts the model-view matrix, and turns it as far as the emblem has turned after so many seconds.
void turnEmblem(double seconds);

// Translucent and unlit. Leaves blending on.
void drawFlatEmblem();

// A solid with bevelled edges. Leaves its material behind.
void drawSolidEmblem();

}  // namespace pelorin
