#include "platform/runtime/heap.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

namespace pelorin::test {
namespace {

// As when several windows end their drawing at once. Each round is a new process, whose heap has not been set up
// unless something has allocated through the C library's own allocator.
TEST(HeapTest, IsGivenBackFromManyThreadsAtOnce) {
    constexpr int ROUNDS = 40, THREADS = 8;
    for (int round = 0; round < ROUNDS; ++round) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            std::atomic<bool> go = false;
            std::vector<std::thread> threads;
            threads.reserve(THREADS);
            for (int i = 0; i < THREADS; ++i) {
                threads.emplace_back([&] {
                    while (!go) std::this_thread::yield();
                    giveFreeHeapBack();
                });
            }
            go = true;
            for (auto& thread : threads) thread.join();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ", status " << status;
    }
}

}  // namespace
}  // namespace pelorin::test
