#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pelorin::test {

// A display that passes every connection on to a real one, and can cut them all at the moment a program's OpenGL
// waits for the server's answer about a window: the one place where a lost server hands the driver made-up values.
class DisplayCutter {
public:
    // As DISPLAY names the real one.
    explicit DisplayCutter(const std::string& server);
    ~DisplayCutter();
    DisplayCutter(const DisplayCutter&) = delete;
    DisplayCutter& operator=(const DisplayCutter&) = delete;

    // As DISPLAY is to name it.
    const std::string& display() const { return display_; }
    // Cuts every connection when the first one, OpenGL's, next asks for a window's geometry, before the server sees
    // the request. False when it did not ask within the time.
    bool cutAtNextGeometryRequest(uint32_t milliseconds);

private:
    struct Link;

    void relay();
    void accept();
    bool pass(Link& link, bool fromClient);
    void cutAll();

    std::string server_, display_;
    int listener_ = -1, wake_[2] = {-1, -1};
    std::vector<Link> links_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false, cut_ = false;
    std::thread thread_;
};

}  // namespace pelorin::test
