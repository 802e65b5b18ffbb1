/*
 * Stands between X clients and a real X server as a display of its own, and can break the
 * connections at a chosen moment. One thread, in relay, accepts clients, opens a connection to the
 * server for each and passes bytes both ways. On the watched connection it splits the client's
 * bytes into requests, so that once armed it can stop at a geometry request and close everything.
 * The test's thread and the relay share armed_ and cut_ under mutex_; links_ belongs to the relay
 * thread until that has been joined.
 */
#include "support/display_cutter.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace pelorin::test {
namespace {

constexpr uint8_t GET_GEOMETRY = 14;
constexpr size_t SETUP_HEADER = 12, REQUEST_HEADER = 4, BIG_REQUEST_HEADER = 8;
constexpr int FIRST_NUMBER = 600, LAST_NUMBER = 999;

// Xlib looks for a local server under this name in the abstract namespace first.
sockaddr_un addressOf(const std::string& display) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "/tmp/.X11-unix/X" + display.substr(1);
    // The first byte of sun_path stays zero, which is what marks an abstract name; no file is
    // made, so none has to be removed.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    return address;
}

socklen_t lengthOf(const sockaddr_un& address) {
    // In an abstract name every byte within the length counts, trailing zeros too, so the length
    // must stop at the name's end. For ":600" the name has 19 characters, which makes 2 + 1 + 19 =
    // 22.
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + std::strlen(address.sun_path + 1));
}

size_t padded(size_t length) {
    // Rounds up to a multiple of four, as X pads its data: 5 becomes 8, and 8 stays 8.
    return (length + 3) / 4 * 4;
}

void sendAll(int socket, const char* bytes, size_t count) {
    while (count > 0) {
        // MSG_NOSIGNAL turns a closed peer into an error here instead of a SIGPIPE that would end
        // the test.
        const ssize_t sent = send(socket, bytes, count, MSG_NOSIGNAL);
        if (sent <= 0) return;
        bytes += sent;
        count -= static_cast<size_t>(sent);
    }
}

}  // namespace

struct DisplayCutter::Link {
    int client, server;
    bool watched;        // the first connection, whose requests are read
    bool setUp = false;  // the setup has gone by
    bool littleEndian = true;
    std::string unsent;  // from the client: what is not yet known to be a whole request
};

DisplayCutter::DisplayCutter(const std::string& server) : server_(server) {
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    for (int number = FIRST_NUMBER; number <= LAST_NUMBER && display_.empty(); ++number) {
        const sockaddr_un address = addressOf(':' + std::to_string(number));
        // A number already in use makes bind fail, and the next one is tried.
        if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), lengthOf(address)) == 0) {
            display_ = ':' + std::to_string(number);
        }
    }
    if (display_.empty() || listen(listener_, 8) != 0 || pipe(wake_) != 0) {
        throw std::runtime_error("no display to cut");
    }
    // Started last, because relay uses the listener and the pipe from its first step.
    thread_ = std::thread([this] { relay(); });
}

DisplayCutter::~DisplayCutter() {
    // The byte wakes poll, which has no timeout, and makes relay return. Only after the join may
    // this thread touch links_.
    [[maybe_unused]] const ssize_t written = write(wake_[1], "", 1);
    thread_.join();
    cutAll();
    for (const int descriptor : {listener_, wake_[0], wake_[1]}) close(descriptor);
}

bool DisplayCutter::cutAtNextGeometryRequest(uint32_t milliseconds) {
    std::unique_lock lock(mutex_);
    armed_ = true;
    // Answers true at once if the cut has already happened. After a timeout it answers false, and
    // the cutter stays armed.
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return cut_; });
}

void DisplayCutter::relay() {
    for (;;) {
        // Built anew each round, as links come and go. The pipe is entry 0, the listener 1, and
        // link i has its client at 2 + 2i and its server at 3 + 2i.
        std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Link& link : links_) {
            watched.push_back({link.client, POLLIN, 0});
            watched.push_back({link.server, POLLIN, 0});
        }
        if (poll(watched.data(), watched.size(), -1) < 0) continue;
        if (watched[0].revents != 0) return;
        // A link accepted in this round has no entry in watched yet, so the loop must stop at the
        // earlier count.
        const size_t polled = links_.size();
        if (watched[1].revents != 0) accept();
        for (size_t index = 0; index < polled; ++index) {
            // Any event counts, not just POLLIN, so that a hang-up or error also leads to the read
            // that finds the end.
            const bool fromClient = watched[2 + 2 * index].revents != 0;
            const bool fromServer = watched[3 + 2 * index].revents != 0;
            if ((fromClient && !pass(links_[index], true)) || (fromServer && !pass(links_[index], false))) {
                cutAll();  // as a server that goes away would
                changed_.notify_all();
                // cutAll has emptied links_, so the remaining indices point at nothing.
                break;
            }
        }
    }
}

void DisplayCutter::accept() {
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(server_);
    // After the cut, new clients are turned away too, as if the server were gone.
    const bool isCut = [&] {
        const std::lock_guard lock(mutex_);
        return cut_;
    }();
    if (isCut || connect(server, reinterpret_cast<const sockaddr*>(&address), lengthOf(address)) != 0) {
        close(client);
        close(server);
        return;
    }
    // The connection made while no other is open becomes the watched one.
    links_.push_back({client, server, links_.empty(), false, true, {}});
}

// False when the connection has ended, or is to be cut.
bool DisplayCutter::pass(Link& link, bool fromClient) {
    std::array<char, 65536> buffer{};
    const ssize_t count = read(fromClient ? link.client : link.server, buffer.data(), buffer.size());
    if (count <= 0) return false;
    if (!fromClient || !link.watched) {
        sendAll(fromClient ? link.server : link.client, buffer.data(), static_cast<size_t>(count));
        return true;
    }

    // Whole requests go on; the one that asks for a geometry does not, once armed.
    link.unsent.append(buffer.data(), static_cast<size_t>(count));
    size_t whole = 0;
    for (;;) {
        const auto byteAt = [&](size_t offset) { return static_cast<uint8_t>(link.unsent[whole + offset]); };
        const auto number = [&](size_t offset, size_t bytes) {
            size_t value = 0;
            for (size_t at = 0; at < bytes; ++at) {
                // The client chooses the byte order: the bytes 1 and 2 read as 513 in
                // little-endian order and 258 in big-endian.
                const size_t shift = 8 * (link.littleEndian ? at : bytes - 1 - at);
                value |= static_cast<size_t>(byteAt(offset + at)) << shift;
            }
            return value;
        };
        const size_t left = link.unsent.size() - whole;
        size_t length = 0;
        if (!link.setUp) {
            if (left < SETUP_HEADER) break;
            link.littleEndian = byteAt(0) == 'l';
            // The setup carries the name and data of an authorisation, each padded by itself:
            // lengths of 18 and 16 give 12 + 20 + 16 = 48 bytes.
            length = SETUP_HEADER + padded(number(6, 2)) + padded(number(8, 2));
        } else {
            if (left < REQUEST_HEADER) break;
            // The length counts units of four bytes and includes the header.
            length = 4 * number(2, 2);
            if (length == 0) {  // a big request
                if (left < BIG_REQUEST_HEADER) break;
                // The lower bound keeps the length above zero, without which the loop would never
                // move on.
                length = std::max(4 * number(4, 4), BIG_REQUEST_HEADER);
            }
            if (byteAt(0) == GET_GEOMETRY) {
                const std::lock_guard lock(mutex_);
                if (armed_) {
                    cut_ = true;
                    // Leaves before sendAll, so neither this request nor those gathered ahead of
                    // it in unsent reach the server.
                    return false;
                }
            }
        }
        // An incomplete request stays in unsent until a later read brings the rest.
        if (left < length) break;
        link.setUp = true;
        whole += length;
    }
    sendAll(link.server, link.unsent.data(), whole);
    link.unsent.erase(0, whole);
    return true;
}

void DisplayCutter::cutAll() {
    for (const Link& link : links_) {
        close(link.client);
        close(link.server);
    }
    // Emptied so that no descriptor is closed twice.
    links_.clear();
}

}  // namespace pelorin::test
