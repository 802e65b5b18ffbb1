#include "platform/runtime/thread.h"

#include <sched.h>

#include <chrono>
#include <utility>

namespace pelorin {

void Wakeup::signal() {
    const std::lock_guard lock(mutex_);
    signalled_ = true;
    changed_.notify_all();
}

bool Wakeup::wait(uint32_t milliseconds) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                             [this] { return std::exchange(signalled_, false); });
}

bool IThread::start(IThreadFn body, size_t stackSize) {
    const std::lock_guard lock(mutex_);
    if (handle_) return false;
    body_ = std::move(body);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize);
    pthread_t handle{};
    running_ = pthread_create(&handle, &attributes, run, this) == 0;
    pthread_attr_destroy(&attributes);
    if (running_) handle_ = handle;
    return running_;
}

void* IThread::run(void* self) {
    auto& thread = *static_cast<IThread*>(self);
    thread.body_();
    const std::lock_guard lock(thread.mutex_);
    thread.running_ = false;
    thread.ended_.notify_all();
    return nullptr;
}

void IThread::strand() {
    const std::lock_guard lock(mutex_);
    stranded_ = true;
    ended_.notify_all();
}

// A batch thread keeps its full share of the processor, but gives way to threads that wake up. Nice values and
// SCHED_IDLE would not do: without privileges there is no way back from the one, and the other starves.
void IThread::setPriority(PriorityClass priority) {
    const std::lock_guard lock(mutex_);
    if (!running_ || !handle_) return;
    const sched_param parameters{};
    pthread_setschedparam(*handle_, priority == PriorityClass::IDLE_TIME ? SCHED_BATCH : SCHED_OTHER, &parameters);
}

bool IThread::waitForEnd(uint32_t milliseconds) {
    std::unique_lock lock(mutex_);
    if (isCallingThread()) return false;
    ended_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return !running_ || stranded_; });
    return !running_;
}

// A thread that ends the process, say from inside a library, runs the destructors that join it.
void IThread::join() {
    std::unique_lock lock(mutex_);
    if (!isCallingThread()) ended_.wait(lock, [this] { return !running_ || stranded_; });
    const auto handle = std::exchange(handle_, std::nullopt);
    if (!handle) return;
    running_ ? pthread_detach(*handle) : pthread_join(*handle, nullptr);
}

}  // namespace pelorin
