#pragma once

#include <gtest/gtest.h>

#include <string>

namespace pelorin::test {

// What the action writes to standard error.
template <class Action>
std::string errorsOf(Action action) {
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

// What the action writes to standard output.
template <class Action>
std::string outputOf(Action action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

}  // namespace pelorin::test
