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

// A thread that says it will never end is waited for no more, and its object lets it go on alone.
TEST(ThreadTest, WaitsNoMoreForAThreadThatIsStranded) {
    IThread thread;
    std::atomic<bool> stranded = false, release = false;
    ASSERT_TRUE(thread.start(
        [&] {
            thread.strand();
            stranded = true;
            while (!release) sleepMilliseconds(1);
        },
        STACK_SIZE));
    while (!stranded) sleepMilliseconds(1);
    const uint32_t begun = millisecondCount();
    EXPECT_FALSE(thread.waitForEnd(60000));
    thread.join();
    EXPECT_LT(millisecondCount() - begun, 30000U);
    release = true;
    while (!thread.waitForEnd(1)) sleepMilliseconds(1);  // it has done with the object
}

}  // namespace
}  // namespace pelorin::test
