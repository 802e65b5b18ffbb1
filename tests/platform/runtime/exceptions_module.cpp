// The runtime's exception handling as the plug-in holds it: inside a module that the program loads while it runs, so
// that any thread-local storage of that code is the kind the loader sets up for each thread on its first use.
#include "platform/runtime/module.h"
#include "platform/runtime/processor_exceptions.h"

PELORIN_EXPORT void runWithExceptionHandler(pelorin::ExceptionHandler handler, void (*body)()) {
    const pelorin::ScopedExceptionHandler scope(handler);
    body();
}
