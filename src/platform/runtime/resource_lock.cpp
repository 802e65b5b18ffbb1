/*
 * Grants a re-entrant lock by ticket: a thread draws a number and waits until it is served, and
 * each full release serves the next one.
 */
#include "platform/runtime/resource_lock.h"

namespace pelorin {

void IPrivateResource::lock() {
    std::unique_lock guard(mutex_);
    if (holder_ != std::this_thread::get_id()) {
        const uint64_t ticket = nextTicket_++;
        released_.wait(guard, [&] { return ticketServed_ == ticket; });
        holder_ = std::this_thread::get_id();
    }
    ++depth_;
}

void IPrivateResource::unlock() {
    const std::lock_guard guard(mutex_);
    if (--depth_ > 0) return;
    serveNext();
}

void IPrivateResource::releaseAll() {
    const std::lock_guard guard(mutex_);
    if (holder_ != std::this_thread::get_id()) return;
    depth_ = 0;
    serveNext();
}

void IPrivateResource::serveNext() {
    holder_ = {};
    ++ticketServed_;
    // Wakes all waiters, since only the one with the served ticket can go on.
    released_.notify_all();
}

}  // namespace pelorin
