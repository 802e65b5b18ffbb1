#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/resource_lock.h"

namespace pelorin::test {
namespace {

TEST(ResourceLockTest, ItsHolderMayTakeItAgain) {
    IPrivateResource lock;
    lock.lock();
    lock.lock();
    std::atomic<bool> taken = false;
    std::thread other([&] {
        const IResourceLock waiting(lock);
        taken = true;
    });
    lock.unlock();
    sleepMilliseconds(50);
    EXPECT_FALSE(taken);  // one hold is left
    lock.unlock();
    other.join();
    EXPECT_TRUE(taken);
}

// Only the holder can let go of every take at once.
TEST(ResourceLockTest, ItsHolderMayLetGoOfAllItsTakesAtOnce) {
    IPrivateResource lock;
    lock.lock();
    lock.lock();
    std::thread([&] { lock.releaseAll(); }).join();
    std::atomic<bool> taken = false;
    std::thread other([&] {
        const IResourceLock waiting(lock);
        taken = true;
    });
    sleepMilliseconds(50);
    EXPECT_FALSE(taken);
    lock.releaseAll();
    other.join();
    EXPECT_TRUE(taken);
}

// A thread that releases the lock and asks for it again at once gets it only after the one that was waiting.
TEST(ResourceLockTest, GoesToThoseThatWaitInTheirTurn) {
    IPrivateResource lock;
    std::mutex orderLock;
    std::vector<char> order;
    const auto note = [&](char who) {
        const std::lock_guard guard(orderLock);
        order.push_back(who);
    };

    lock.lock();
    note('a');
    std::thread waiting([&] {
        const IResourceLock turn(lock);
        note('b');
    });
    sleepMilliseconds(100);  // long enough for it to be waiting
    lock.unlock();
    lock.lock();
    note('a');
    lock.unlock();
    waiting.join();
    EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'a'}));
}

}  // namespace
}  // namespace pelorin::test
