#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace pelorin::test {

// Points DISPLAY at an Xvfb that belongs to this process and ends with it. Call from the main thread.
void usePrivateDisplay();

// An Xvfb of the caller's own, which it may end at any moment, as a user's X server may.
class XServer {
public:
    XServer();
    ~XServer() { end(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // As DISPLAY names it.
    const std::string& display() const { return display_; }
    // Kills it, after it has stood still for so long, and waits until it has gone.
    void end(uint32_t frozenMilliseconds = 0);

private:
    pid_t process_ = -1;
    std::string display_;
};

}  // namespace pelorin::test
