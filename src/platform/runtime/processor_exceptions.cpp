#include "platform/runtime/processor_exceptions.h"

#include <unistd.h>

#include <atomic>
#include <cfenv>
#include <csignal>
#include <mutex>

namespace pelorin {
namespace {

// The threads that hold a handler, found by their system thread id. The signal handler only loads from the table: the
// plug-in is loaded while the browser runs, so a thread-local variable of its own would be set up by the loader, with
// the heap, the first time a thread reads it, and a fault may come from a thread that never did (a driver's worker).
// A slot is taken and given back under actionLock, outside any signal. A faulting thread uses only a slot that it
// filled itself before the fault, so the loads see what it stored.
struct HandledThread {
    std::atomic<pid_t> thread = 0;  // 0 while free
    std::atomic<ExceptionHandler> handler = nullptr;
};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<ExceptionHandler>::is_always_lock_free);
std::array<HandledThread, MAX_HANDLED_THREADS> handledThreads;

// The signal action is the whole process's. It is ours only while a thread needs it, since this code may be unloaded.
std::mutex actionLock;
int threadsWithHandler = 0;
struct sigaction previousAction;

ExceptionHandler handlerOfThread(pid_t thread) {
    for (const HandledThread& slot : handledThreads) {
        if (slot.thread.load() == thread) return slot.handler.load();
    }
    return nullptr;
}

void onAccessViolation(int signalNumber, siginfo_t* info, void* /*context*/) {
    if (const ExceptionHandler handler = handlerOfThread(gettid())) {
        handler({ProcessorException::XCPT_ACCESS_VIOLATION,
                 {static_cast<uintptr_t>(info->si_code), reinterpret_cast<uintptr_t>(info->si_addr)}});
    }
    // A real fault happens again on return, this time under the previous action. A signal that was sent does not.
    sigaction(signalNumber, &previousAction, nullptr);
    if (info->si_code <= 0) raise(signalNumber);
}

}  // namespace

ScopedExceptionHandler::ScopedExceptionHandler(ExceptionHandler handler) {
    const std::lock_guard lock(actionLock);
    for (HandledThread& slot : handledThreads) {
        if (slot.thread.load() != 0) continue;
        slot.handler = handler;
        slot.thread = gettid();
        slot_ = &slot - handledThreads.data();
        break;
    }
    if (threadsWithHandler++ > 0) return;
    struct sigaction action {};
    action.sa_sigaction = onAccessViolation;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigaction(SIGSEGV, &action, &previousAction);
}

ScopedExceptionHandler::~ScopedExceptionHandler() {
    const std::lock_guard lock(actionLock);
    if (slot_ < MAX_HANDLED_THREADS) {
        handledThreads[slot_].thread = 0;
        handledThreads[slot_].handler = nullptr;
    }
    if (--threadsWithHandler == 0) sigaction(SIGSEGV, &previousAction, nullptr);
}

void maskFloatingPointExceptions() {
    fedisableexcept(FE_INVALID | FE_DIVBYZERO | FE_UNDERFLOW);
}

}  // namespace pelorin
