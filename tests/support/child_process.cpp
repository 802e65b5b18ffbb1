/*
 * Polls a child process until it has ended and been reaped.
 */
#include "support/child_process.h"

#include <sys/wait.h>

#include <csignal>

#include "platform/runtime/clock.h"

namespace pelorin::test {

int awaitChild(pid_t child, uint32_t longestMilliseconds) {
    int status = 0;
    const uint32_t begun = millisecondCount();
    while (waitpid(child, &status, WNOHANG) == 0) {
        // The loop goes on after the kill until waitpid has collected the child, which then yields
        // 128 + 9 = 137.
        if (millisecondCount() - begun > longestMilliseconds) kill(child, SIGKILL);
        sleepMilliseconds(10);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace pelorin::test
