#include "platform/runtime/processor_exceptions.h"

#include <cfenv>
#include <csignal>
#include <mutex>

namespace pelorin {
namespace {

thread_local ExceptionHandler handlerOfThread = nullptr;

// The signal action is the whole process's. It is ours only while a thread needs it, since this code may be unloaded.
std::mutex actionLock;
int threadsWithHandler = 0;
struct sigaction previousAction;

void onAccessViolation(int signalNumber, siginfo_t* info, void* /*context*/) {
    if (handlerOfThread) {
        handlerOfThread({ProcessorException::XCPT_ACCESS_VIOLATION,
                         {static_cast<uintptr_t>(info->si_code), reinterpret_cast<uintptr_t>(info->si_addr)}});
    }
    // A real fault happens again on return, this time under the previous action. A signal that was sent does not.
    sigaction(signalNumber, &previousAction, nullptr);
    if (info->si_code <= 0) raise(signalNumber);
}

}  // namespace

ScopedExceptionHandler::ScopedExceptionHandler(ExceptionHandler handler) {
    handlerOfThread = handler;
    const std::lock_guard lock(actionLock);
    if (threadsWithHandler++ > 0) return;
    struct sigaction action {};
    action.sa_sigaction = onAccessViolation;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigaction(SIGSEGV, &action, &previousAction);
}

ScopedExceptionHandler::~ScopedExceptionHandler() {
    handlerOfThread = nullptr;
    const std::lock_guard lock(actionLock);
    if (--threadsWithHandler == 0) sigaction(SIGSEGV, &previousAction, nullptr);
}

void maskFloatingPointExceptions() {
    fedisableexcept(FE_INVALID | FE_DIVBYZERO | FE_UNDERFLOW);
}

}  // namespace pelorin
