#pragma once

namespace pelorin::test {

// Points DISPLAY at an Xvfb that belongs to this process and ends with it. Call from the main thread.
void usePrivateDisplay();

}  // namespace pelorin::test
