// Exceptions that the processor raises, as opposed to those of C++.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pelorin {

enum class ProcessorException { XCPT_ACCESS_VIOLATION };

struct ExceptionReport {
    ProcessorException kind;
    std::array<uintptr_t, 2> parameters;  // the system's code for the cause, and the address
};

// Runs inside a signal handler. Afterwards the exception always takes the course it would have taken without it.
using ExceptionHandler = void (*)(const ExceptionReport&);

// Threads that may hold a handler at one time: each window's rendering thread holds one. A thread beyond them gets no
// report, and its exceptions take their course all the same.
inline constexpr size_t MAX_HANDLED_THREADS = 256;

// Has the handler told of the calling thread's exceptions until the end of the scope.
class [[nodiscard]] ScopedExceptionHandler {
public:
    explicit ScopedExceptionHandler(ExceptionHandler handler);
    ~ScopedExceptionHandler();
    ScopedExceptionHandler(const ScopedExceptionHandler&) = delete;
    ScopedExceptionHandler& operator=(const ScopedExceptionHandler&) = delete;

private:
    size_t slot_ = MAX_HANDLED_THREADS;  // none, when all were taken
};

// Masks invalid operations, division by zero and underflow for the calling thread.
void maskFloatingPointExceptions();

}  // namespace pelorin
