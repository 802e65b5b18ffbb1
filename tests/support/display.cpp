/*
 * Starts Xvfb servers for tests, either one shared by the whole process or one that an XServer
 * object owns and can end. Both go through startServer, which forks, lets the child become Xvfb
 * and reads the display's number from a pipe.
 */
#include "support/display.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/runtime/clock.h"

namespace pelorin::test {
namespace {

[[noreturn]] void becomeServer(const char* reportDescriptor) {
    // The signal comes when the thread that forked ends, and the setting outlasts the exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", reportDescriptor, "-screen", "0", "1280x1024x24", "-noreset", "-nolisten",
           "tcp", nullptr);
    // Reached only if the exec fails; _exit skips the exit handlers and buffers copied from the
    // parent.
    _exit(EXIT_FAILURE);
}

// The server picks a free display and reports its number, and a line end, once it is ready.
std::string startServer(pid_t& process) {
    int report[2];
    if (pipe(report) != 0) throw std::runtime_error("no pipe for Xvfb");
    const std::string reportDescriptor = std::to_string(report[1]);
    process = fork();
    if (process == 0) becomeServer(reportDescriptor.c_str());
    // With this copy of the write end still open, a server that dies early would leave the read
    // below waiting forever.
    close(report[1]);

    std::string number;
    for (char c = 0; read(report[0], &c, 1) == 1 && c != '\n';) number += c;
    close(report[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    return ':' + number;
}

}  // namespace

void usePrivateDisplay() {
    // The server starts on the first call only. Its process number is dropped, because the death
    // signal ends it.
    static const std::string display = [] {
        pid_t process = -1;
        return startServer(process);
    }();
    setenv("DISPLAY", display.c_str(), 1);
}

// process_ is declared before display_, so its -1 is set before startServer stores the real number
// in it.
XServer::XServer() : display_(startServer(process_)) {}

void XServer::end(uint32_t frozenMilliseconds) {
    if (process_ <= 0) return;
    if (frozenMilliseconds > 0) {
        kill(process_, SIGSTOP);
        sleepMilliseconds(frozenMilliseconds);
    }
    // A server that stands still takes no SIGTERM, and leaves its lock and socket behind.
    kill(process_, frozenMilliseconds > 0 ? SIGKILL : SIGTERM);
    waitpid(process_, nullptr, 0);
    // Makes a second call, such as the destructor's, do nothing.
    process_ = -1;
    const std::string number = display_.substr(1);
    unlink(("/tmp/.X" + number + "-lock").c_str());
    unlink(("/tmp/.X11-unix/X" + number).c_str());
}

}  // namespace pelorin::test
