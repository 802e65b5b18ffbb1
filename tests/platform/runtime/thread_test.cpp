#include "platform/runtime/thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/runtime/clock.h"

namespace pelorin::test {
namespace {

constexpr size_t STACK_SIZE = 1 << 20;

// As when a thread ends the process and the destructors that it runs stop and join it.
TEST(ThreadTest, NeverWaitsForItself) {
    auto* const thread = new IThread;  // left behind should it wait for ever
    std::atomic<bool> returned = false, ended = true;
    ASSERT_TRUE(thread->start(
        [&] {
            ended = thread->waitForEnd(60000);
            thread->join();
            returned = true;
        },
        STACK_SIZE));
    for (const uint32_t begun = millisecondCount(); !returned && millisecondCount() - begun < 20000;) {
        sleepMilliseconds(10);
    }
    ASSERT_TRUE(returned);
    EXPECT_FALSE(ended);
    delete thread;
}

}  // namespace
}  // namespace pelorin::test
