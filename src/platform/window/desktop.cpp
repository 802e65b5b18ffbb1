#include "platform/window/desktop.h"

#include <GL/glx.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <array>
#include <atomic>

// For the lock of a display. It defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace pelorin {
namespace {

std::recursive_mutex desktopLock;
Desktop theDesktop;
std::atomic<bool> displayLost = false;

// Another program may destroy our windows at any time, so a failed request is no reason to end the process.
int ignoreError(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

// Xlib's own handler would end the process from whichever thread noticed, even from a rendering thread in the middle
// of a frame. So only the loss is noted here, for the message thread to act on.
int noteLostDisplay(Display* /*display*/) {
    displayLost = true;
    return 0;
}

// From now on Xlib fails every call on the connection at once. It has taken the display's lock for exit's handlers,
// and every other thread would wait for that lock for ever. It has also let go of the lock of the call that noticed,
// which that call lets go of again on its way out. Outside the message thread, OpenGL's connection is used only by the
// driver, which must not see the failure.
void goOnWithoutDisplay(Display* display, void* /*unused*/) {
    XUnlockDisplay(display);
    theDesktop.wake();
    if (display == theDesktop.glDisplay && std::this_thread::get_id() != theDesktop.messageThread) strandInDriver();
    LockDisplay(display);
}

void chooseVisual(Desktop& desktop) {
    constexpr int COLOUR_BITS = 8, DEPTH_BITS = 24;
    std::array<int, 7> wanted{GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, COLOUR_BITS, GLX_DEPTH_SIZE, DEPTH_BITS, None};
    const int screen = DefaultScreen(desktop.display);
    if (glXQueryExtension(desktop.glDisplay, nullptr, nullptr)) {
        desktop.glVisual = glXChooseVisual(desktop.glDisplay, screen, wanted.data());
    }

    XVisualInfo pattern{};
    pattern.visualid = desktop.glVisual ? desktop.glVisual->visualid : DefaultVisual(desktop.display, screen)->visualid;
    int count = 0;
    XVisualInfo* const found = XGetVisualInfo(desktop.display, VisualIDMask, &pattern, &count);
    desktop.visual = *found;
    XFree(found);
    desktop.colormap =
        XCreateColormap(desktop.display, DefaultRootWindow(desktop.display), desktop.visual.visual, AllocNone);
}

void makeDescriptors(Desktop& desktop) {
    desktop.wakeDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    desktop.readyDescriptor = epoll_create1(EPOLL_CLOEXEC);
    for (const int source : {desktop.wakeDescriptor, ConnectionNumber(desktop.display)}) {
        epoll_event readable{EPOLLIN, {}};
        epoll_ctl(desktop.readyDescriptor, EPOLL_CTL_ADD, source, &readable);
    }
}

}  // namespace

bool WinInitialize() {
    const std::lock_guard lock(desktopLock);
    Desktop& desktop = theDesktop;
    if (desktop.display) return true;

    XInitThreads();
    if (!desktop.glDisplay) desktop.glDisplay = XOpenDisplay(nullptr);
    if (desktop.glDisplay) desktop.display = XOpenDisplay(nullptr);
    if (!desktop.display) return false;

    XSetErrorHandler(ignoreError);
    XSetIOErrorHandler(noteLostDisplay);
    for (Display* connection : {desktop.display, desktop.glDisplay}) {
        XSetIOErrorExitHandler(connection, goOnWithoutDisplay, nullptr);
    }
    chooseVisual(desktop);
    makeDescriptors(desktop);
    desktop.closeRequest = XInternAtom(desktop.display, "WM_DELETE_WINDOW", False);
    desktop.messageThread = std::this_thread::get_id();
    return true;
}

bool WinIsDisplayLost() {
    return displayLost;
}

bool Desktop::isConnected() const {
    return !displayLost;
}

WindowRecord* Desktop::find(HWND window) {
    const auto found = windows.find(window);
    return found == windows.end() ? nullptr : &found->second;
}

std::vector<HWND> Desktop::family(HWND window) const {
    std::vector<HWND> members{window};
    for (size_t next = 0; next < members.size(); ++next) {
        for (const auto& [handle, record] : windows) {
            if (record.parent == members[next]) members.push_back(handle);
        }
    }
    return members;
}

int Desktop::topOf(const IRectangle& rect, HWND parent) {
    const WindowRecord* record = find(parent);
    const int parentHeight = record ? record->rect.size.height : DisplayHeight(display, DefaultScreen(display));
    const int top = parentHeight - rect.origin.y - rect.size.height;
    return record ? top : std::max(top, 0);
}

void Desktop::invalidate(HWND window) {
    if (WindowRecord* record = find(window)) record->needsPaint = true;
    wake();
}

void Desktop::wake() const {
    eventfd_write(wakeDescriptor, 1);
}

LockedDesktop::LockedDesktop() : lock_(desktopLock) {}

// Waiting for a reply reads events too, which the message loop then would not notice on the connection.
LockedDesktop::~LockedDesktop() {
    if (theDesktop.display && theDesktop.isConnected() && XPending(theDesktop.display) > 0) theDesktop.wake();
}

Desktop* LockedDesktop::operator->() const {
    return &theDesktop;
}

}  // namespace pelorin
