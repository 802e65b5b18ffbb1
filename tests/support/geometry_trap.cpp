// Preloaded into a program under test, so that Xlib's answer about a drawable's geometry goes through here first.
//
// When the connection is lost while a caller waits for that answer, Xlib fails the call and leaves the outputs as
// they were, so a caller that goes on without checking reads whatever its stack held: a size that may or may not
// crash it, depending on the build. Here the size is set to one that no window has before the real call, and a call
// that failed and came back to its caller is written to the file that GEOMETRY_TRAP_LOG names, so that such a return
// is certain to show.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// No window is so wide, since the protocol carries sizes in 16 bits, nor without height. A lost server has been seen
// to leave just this size on a caller's stack.
constexpr unsigned IMPOSSIBLE_WIDTH = 2449665;

using GetGeometry = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);

// Plain system calls, written through at once, since the caller may well crash next.
void reportFailedReply() {
    const char* const log = std::getenv("GEOMETRY_TRAP_LOG");
    if (!log) return;
    const int file = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (file < 0) return;
    constexpr const char* LINE = "a failed XGetGeometry came back to its caller\n";
    [[maybe_unused]] const ssize_t written = write(file, LINE, std::strlen(LINE));
    close(file);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) Status XGetGeometry(Display* display, Drawable drawable, Window* root,
                                                                      int* x, int* y, unsigned* width, unsigned* height,
                                                                      unsigned* border, unsigned* depth) {
    static const auto real = reinterpret_cast<GetGeometry>(dlsym(RTLD_NEXT, "XGetGeometry"));
    *width = IMPOSSIBLE_WIDTH;
    *height = 0;
    const Status status = real(display, drawable, root, x, y, width, height, border, depth);
    if (status == 0) reportFailedReply();
    return status;
}
