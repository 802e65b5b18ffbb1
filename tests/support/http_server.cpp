/*
 * Answers HTTP requests on a loopback port that the system picks. The listening thread hands each
 * accepted connection to a thread of its own, which reads the request head, records the target,
 * waits out the reply's delay and any hold, then sends the reply and closes. Replies, holds and
 * recorded requests are shared under one mutex. Threads wait in steps of 20 milliseconds and look
 * at the stop flag between them, so the destructor can join them soon.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace pelorin::test {
namespace {

constexpr int POLL_MILLISECONDS = 20;
constexpr size_t MAX_REQUEST_BYTES = 65536;

const char* reasonOf(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

void sendAll(int connection, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client
        // that has hung up into an error here, where SIGPIPE would end the test program.
        const ssize_t count = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return;
        sent += static_cast<size_t>(count);
    }
}

}  // namespace

HttpServer::HttpServer() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The port stays 0, which has the system choose a free one; getsockname then reads back which
    // it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(socket_, 64) != 0 || getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot listen on the loopback address");
    }
    port_ = ntohs(address.sin_port);
    listener_ = std::thread([this] { listen(); });
}

HttpServer::~HttpServer() {
    stopping_ = true;
    // The listener must end before the connections are joined: after that nothing adds to
    // connections_, so the loop can go without the lock. Holding the lock here would block threads
    // that still need it to finish.
    listener_.join();
    for (std::thread& connection : connections_) connection.join();
    close(socket_);
}

void HttpServer::serve(const std::string& target, Reply reply) {
    const std::lock_guard lock(lock_);
    replies_[target] = std::move(reply);
}

void HttpServer::hold(const std::string& target, const std::string& until) {
    const std::lock_guard lock(lock_);
    // The count of requests so far is kept, so that an earlier request for the other target does
    // not release this one.
    holds_[target] = {until, requests_.size()};
}

std::string HttpServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<std::string> HttpServer::requests() const {
    const std::lock_guard lock(lock_);
    return requests_;
}

void HttpServer::listen() {
    while (!stopping_) {
        pollfd waiting{socket_, POLLIN, 0};
        if (poll(&waiting, 1, POLL_MILLISECONDS) <= 0) continue;
        const int connection = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        const std::lock_guard lock(lock_);
        // The new thread may run at once, but it waits at the lock in replyFor until the vector
        // has taken it in.
        connections_.emplace_back([this, connection] {
            answer(connection);
            close(connection);
        });
    }
}

HttpServer::Reply HttpServer::replyFor(const std::string& target) {
    // Recording and lookup happen under one lock, and the reply is a copy, so a later serve() does
    // not change an answer already under way.
    const std::lock_guard lock(lock_);
    requests_.push_back(target);
    const auto found = replies_.find(target);
    return found != replies_.end() ? found->second : Reply{404, "not here\n", {}, 0};
}

bool HttpServer::isHeld(const std::string& target) const {
    const std::lock_guard lock(lock_);
    const auto hold = holds_.find(target);
    if (hold == holds_.end()) return false;
    // With three requests recorded when the hold was set, the search begins at index 3. The list
    // only grows, so that index stays valid.
    const auto since = requests_.begin() + static_cast<std::ptrdiff_t>(hold->second.since);
    return std::find(since, requests_.end(), hold->second.until) == requests_.end();
}

void HttpServer::answer(int connection) {
    std::string request;
    // Reading stops at the blank line that ends the head; a body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < MAX_REQUEST_BYTES && !stopping_) {
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, POLL_MILLISECONDS) <= 0) continue;
        char bytes[4096];
        const ssize_t count = recv(connection, bytes, sizeof bytes, 0);
        if (count <= 0) return;
        request.append(bytes, static_cast<size_t>(count));
    }
    // In "GET /a.wrl HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // 4.
    const size_t targetStart = request.find(' ') + 1;
    const std::string target = request.substr(targetStart, request.find(' ', targetStart) - targetStart);
    // The target is recorded before any waiting, so two targets held for each other are both
    // released once both have been asked for.
    const Reply reply = replyFor(target);
    // Delays round up to whole steps: 50 milliseconds take three, about 60.
    for (int waited = 0; waited < reply.delayMilliseconds && !stopping_; waited += POLL_MILLISECONDS) {
        usleep(POLL_MILLISECONDS * 1000);
    }
    while (isHeld(target) && !stopping_) usleep(POLL_MILLISECONDS * 1000);
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
    if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
    sendAll(connection, head + "\r\n" + reply.body);
}

}  // namespace pelorin::test
