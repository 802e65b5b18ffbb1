// Exceptions that the processor raises, as opposed to those of C++.
#pragma once

#include <array>
#include <cstdint>

namespace pelorin {

enum class ProcessorException { XCPT_ACCESS_VIOLATION };

struct ExceptionReport {
    ProcessorException kind;
    std::array<uintptr_t, 2> parameters;  // the system's code for the cause, and the address
};

// Runs inside a signal handler. Afterwards the exception always takes the course it would have taken without it.
using ExceptionHandler = void (*)(const ExceptionReport&);

// Has the handler told of the calling thread's exceptions until the end of the scope.
class [[nodiscard]] ScopedExceptionHandler {
public:
    explicit ScopedExceptionHandler(ExceptionHandler handler);
    ~ScopedExceptionHandler();
    ScopedExceptionHandler(const ScopedExceptionHandler&) = delete;
    ScopedExceptionHandler& operator=(const ScopedExceptionHandler&) = delete;
};

// Masks invalid operations, division by zero and underflow for the calling thread.
void maskFloatingPointExceptions();

}  // namespace pelorin
