#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pelorin::test {

// A web server for tests, on the loopback address only, with a thread for listening and one for each connection. It
// answers from a table of replies; anything else is not found.
class HttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string location;       // for a redirect
        int delayMilliseconds = 0;  // before the answer begins
    };

    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // For the request target exactly as it comes: path and query, escaped as the client sent them.
    void serve(const std::string& target, Reply reply);
    // From now on its answers begin only once the other target has been asked for too.
    void hold(const std::string& target, const std::string& until);
    std::string url(const std::string& target) const;
    // Every target asked for, in order.
    std::vector<std::string> requests() const;

private:
    void listen();
    void answer(int connection);
    Reply replyFor(const std::string& target);
    bool isHeld(const std::string& target) const;

    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    mutable std::mutex lock_;
    std::map<std::string, Reply> replies_;
    struct Hold {
        std::string until;
        size_t since;  // the number of requests before it
    };
    std::map<std::string, Hold> holds_;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;
    std::thread listener_;
};

}  // namespace pelorin::test
