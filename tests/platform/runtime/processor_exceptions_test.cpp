#include "platform/runtime/processor_exceptions.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "support/child_process.h"

namespace pelorin::test {
namespace {

using RunWithExceptionHandler = void(ExceptionHandler handler, void (*body)());

constexpr uint32_t LONGEST_RUN_MILLISECONDS = 20000;

// How a child that faulted ends: its own SIGSEGV action, which the exception code must pass the fault on to, exits
// with PASSED_ON and the flags of what came before.
constexpr int PASSED_ON = 32, REPORTED = 1, STORAGE_SET_UP_IN_SIGNAL = 2;
constexpr const char* OUTCOMES = "32: passed on, +1: reported, +2: storage set up in the signal";

// Set before each child is forked, and only read by it.
void* exceptionsModule = nullptr;
int* unreadablePage = nullptr;

std::atomic<bool> handlerHeld = false, reported = false, storageBeforeFault = false;

bool threadHasStorageOfModule() {
    void* storage = nullptr;
    return dlinfo(exceptionsModule, RTLD_DI_TLS_DATA, &storage) == 0 && storage;
}

void recordReport(const ExceptionReport& /*report*/) {
    reported = true;
}

// A real fault, which the processor raises again each time a handler returns.
void fault() {
    storageBeforeFault = threadHasStorageOfModule();
    *static_cast<volatile int*>(unreadablePage) = 1;
}

// Runs in the faulting thread. The loader's record that it reads is not guarded against signals, but nothing else in
// the child changes it, and the child ends here.
void endChild(int /*signalNumber*/, siginfo_t* /*info*/, void* /*context*/) {
    const bool setUpInSignal = !storageBeforeFault && threadHasStorageOfModule();
    _exit(PASSED_ON | (reported ? REPORTED : 0) | (setUpInSignal ? STORAGE_SET_UP_IN_SIGNAL : 0));
}

class ProcessorExceptionsTest : public testing::Test {
protected:
    void SetUp() override {
        exceptionsModule = dlopen(PELORIN_EXCEPTIONS_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(exceptionsModule, nullptr) << dlerror();
        runWithExceptionHandler_ =
            reinterpret_cast<RunWithExceptionHandler*>(dlsym(exceptionsModule, "runWithExceptionHandler"));
        ASSERT_NE(runWithExceptionHandler_, nullptr);
        void* const page = mmap(nullptr, getpagesize(), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(page, MAP_FAILED);
        unreadablePage = static_cast<int*>(page);
    }
    void TearDown() override {
        if (unreadablePage) munmap(unreadablePage, getpagesize());
        if (exceptionsModule) dlclose(exceptionsModule);
    }

    // In a child, one thread holds a handler while it runs holderBody; once it holds it, a new thread runs otherBody.
    // Answers how the child ended; one that hangs is killed.
    int runInChild(void (*holderBody)(), void (*otherBody)()) const {
        const pid_t child = fork();
        if (child == 0) {
            struct sigaction action {};
            action.sa_sigaction = endChild;
            action.sa_flags = SA_SIGINFO;
            sigaction(SIGSEGV, &action, nullptr);
            std::thread holder(runWithExceptionHandler_, recordReport, holderBody);
            while (!handlerHeld) std::this_thread::yield();
            std::thread(otherBody).join();
            holder.join();
            _exit(0);
        }
        return awaitChild(child, LONGEST_RUN_MILLISECONDS);
    }

    RunWithExceptionHandler* runWithExceptionHandler_ = nullptr;
};

void holdForEver() {
    handlerHeld = true;
    for (;;) pause();
}

void faultWhileHeld() {
    handlerHeld = true;
    fault();
}

void doNothing() {}

// As when a driver's worker thread faults while a window draws. Nothing of the exception code may need the loader or
// the heap inside the signal, and the fault takes its course unreported.
TEST_F(ProcessorExceptionsTest, AFaultInAThreadWithoutAHandlerIsPassedOnUntouched) {
    EXPECT_EQ(runInChild(holdForEver, fault), PASSED_ON) << OUTCOMES;
}

TEST_F(ProcessorExceptionsTest, AFaultInAThreadWithAHandlerIsReportedAndThenPassedOn) {
    EXPECT_EQ(runInChild(faultWhileHeld, doNothing), PASSED_ON | REPORTED) << OUTCOMES;
}

}  // namespace
}  // namespace pelorin::test
