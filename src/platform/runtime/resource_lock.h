#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace pelorin {

// A lock that its holder may take again. Threads get it in the order in which they asked, so one that releases it and
// asks again at once cannot starve the others.
class IPrivateResource {
public:
    void lock();
    void unlock();
    // For a thread that will never run on: lets go of all of its takes at once. Nothing when it holds none.
    void releaseAll();

private:
    void serveNext();  // under the mutex

    std::mutex mutex_;
    std::condition_variable released_;
    uint64_t nextTicket_ = 0, ticketServed_ = 0;
    std::thread::id holder_;
    int depth_ = 0;
};

using IResourceLock = std::lock_guard<IPrivateResource>;

}  // namespace pelorin
