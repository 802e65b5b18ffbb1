#pragma once

#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace pelorin {

// One thread signals it, another waits for it. A signal is kept until a wait has seen it.
class Wakeup {
public:
    void signal();
    // False when the time ran out first.
    bool wait(uint32_t milliseconds);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_ = false;
};

// Hints only: they need no privileges, and a thread of any class gets its share of a busy machine.
enum class PriorityClass { IDLE_TIME, REGULAR, TIME_CRITICAL };

using IThreadFn = std::function<void()>;

// Starts once. Destroying it waits for the thread's end, however long that takes, except on the thread itself.
class IThread {
public:
    IThread() = default;
    ~IThread() { join(); }
    IThread(const IThread&) = delete;
    IThread& operator=(const IThread&) = delete;

    bool start(IThreadFn body, size_t stackSize);
    void setPriority(PriorityClass priority);

    // True when the thread has ended, or never started. On the thread itself, or once it is stranded, at once false.
    bool waitForEnd(uint32_t milliseconds);
    // On the thread itself, or once it is stranded, it only lets the thread go on alone.
    void join();
    // Says that the thread will never end, so that nobody waits for it.
    void strand();

private:
    static void* run(void* self);
    // Under the mutex.
    bool isCallingThread() const { return handle_ && pthread_equal(*handle_, pthread_self()); }

    IThreadFn body_;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::optional<pthread_t> handle_;
    bool running_ = false, stranded_ = false;
};

}  // namespace pelorin
