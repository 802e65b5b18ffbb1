/*
 * Keeps a record of each window beside the X server's own window, and carries out the window calls
 * on both. The record is what queries read; the server is only told of changes, and not even that
 * once the connection is lost. Rectangles count from the parent's bottom edge and are converted to
 * the server's top edge on the way out. Functions here nest the desktop's lock, so one thread must
 * be able to take it repeatedly, and they release their own before sending a message, because a
 * window procedure may call back in.
 */
#include "platform/window/windows.h"

#include <algorithm>
#include <utility>

#include "platform/window/desktop.h"

namespace pelorin {
namespace {

constexpr long WANTED_EVENTS =
    ExposureMask | StructureNotifyMask | PointerMotionMask | ButtonPressMask | ButtonReleaseMask;

// What the action makes of a live window's record; an empty value for a dead window.
template <class Action>
auto withRecord(HWND window, Action action) {
    const LockedDesktop desktop;
    WindowRecord* record = desktop->find(window);
    // The action runs under the lock. For a dead window the answer is the zero of its result type,
    // so WinQueryOwner gives NO_WINDOW and WinQueryWindowPtr gives null.
    return record ? action(*record) : decltype(action(*record))();
}

// Whether the window is on the desktop, and the condition holds for it and all its ancestors.
template <class Condition>
bool holdsUpToDesktop(HWND window, Condition condition) {
    const LockedDesktop desktop;
    while (const WindowRecord* record = desktop->find(window)) {
        if (!condition(*record)) return false;
        window = record->parent;
    }
    // The climb stops at the first handle without a record. A chain that ends at HWND_OBJECT or at
    // a dead parent therefore answers false.
    return window == HWND_DESKTOP;
}

Window nativeParent(const LockedDesktop& desktop, HWND parent) {
    // Children of HWND_OBJECT also hang from the root window here; changeVisibility keeps them off
    // the screen by never mapping them.
    return desktop->find(parent) ? parent : DefaultRootWindow(desktop->display);
}

// The server knows no empty windows.
unsigned nativeLength(int length) {
    // A window of 0 by 0 is 1 by 1 on the server, while its record keeps the 0.
    return std::max(length, 1);
}

Window createNativeWindow(const LockedDesktop& desktop, HWND parent, const IRectangle& rect) {
    // Colormap and border pixel have to be given: where the visual or depth differs from the
    // parent's, X refuses a window that would inherit them.
    XSetWindowAttributes attributes{};
    attributes.colormap = desktop->colormap;
    attributes.event_mask = WANTED_EVENTS;
    const Window window = XCreateWindow(
        desktop->display, nativeParent(desktop, parent), rect.origin.x, desktop->topOf(rect, parent),
        nativeLength(rect.size.width), nativeLength(rect.size.height), 0, desktop->visual.depth, InputOutput,
        desktop->visual.visual, CWColormap | CWEventMask | CWBackPixel | CWBorderPixel, &attributes);
    XSetWMProtocols(desktop->display, window, &desktop->closeRequest, 1);
    // OpenGL's connection must find the window as it is now.
    XSync(desktop->display, False);
    return window;
}

std::vector<HWND> childrenOf(HWND window) {
    const LockedDesktop desktop;
    // A copy, so that callers can change the windows or send messages while they go through it.
    std::vector<HWND> children;
    for (const auto& [handle, record] : desktop->windows) {
        if (record.parent == window) children.push_back(handle);
    }
    return children;
}

std::vector<HWND> visibleFamily(HWND window) {
    std::vector<HWND> members = LockedDesktop()->family(window);
    std::erase_if(members, [](HWND member) { return !WinIsWindowVisible(member); });
    return members;
}

// Makes a change, and tells every window that it brings into view or takes out of it. Those that come into view are
// painted whether the server asks for it or not: it does not for a window beyond the edge of the screen.
template <class Change>
void changeVisibility(HWND window, Change change) {
    const std::vector<HWND> before = visibleFamily(window);
    withRecord(window, [&](WindowRecord& record) {
        const LockedDesktop desktop;
        change(desktop, record);
        // Only the window's own flag counts, not its ancestors': the server itself keeps a mapped
        // window out of view while a parent is unmapped.
        const bool onScreen = record.shown && record.parent != HWND_OBJECT;
        if (desktop->isConnected()) (onScreen ? XMapWindow : XUnmapWindow)(desktop->display, window);
    });
    const std::vector<HWND> after = visibleFamily(window);
    // A hidden window hides everything below it, so a real change turns an empty list into a
    // filled one or the reverse. A shown window that moves between two visible parents has both
    // filled, and nobody is told. Past this line just one of the two loops has work.
    if (before.empty() == after.empty()) return;

    for (const HWND member : before) WinSendMsg(member, WM_SHOW, false);
    for (const HWND member : after) {
        WinSendMsg(member, WM_SHOW, true);
        LockedDesktop()->invalidate(member);
    }
}

void moveNativeWindow(HWND window, const IRectangle& rect) {
    withRecord(window, [&](const WindowRecord& record) {
        const LockedDesktop desktop;
        if (desktop->isConnected())
            XMoveWindow(desktop->display, window, rect.origin.x, desktop->topOf(rect, record.parent));
    });
}

}  // namespace

bool WinRegisterClass(const std::string& name, WindowProc procedure, unsigned styles) {
    const LockedDesktop desktop;
    // Windows copy this entry when they are made, so replacing a class leaves existing windows as
    // they are. The class is stored even when the answer is false.
    desktop->classes[name] = {procedure, styles};
    return desktop->display != nullptr;
}

HWND WinCreateWindow(const std::string& className, unsigned long id, HWND parent, HWND owner, const IRectangle& rect) {
    HWND window = NO_WINDOW;
    {
        const LockedDesktop desktop;
        const auto windowClass = desktop->classes.find(className);
        if (!desktop->display || !desktop->isConnected() || windowClass == desktop->classes.end()) return NO_WINDOW;
        window = createNativeWindow(desktop, parent, rect);
        WindowRecord& record = desktop->windows[window];
        record.behaviour = windowClass->second;
        record.id = id;
        record.parent = parent;
        record.owner = owner;
        record.rect = rect;
    }
    // The record has to be in place by now, since the procedure that receives WM_CREATE may
    // already use the window's handle.
    WinSendMsg(window, WM_CREATE);
    return window;
}

void WinDestroyWindow(HWND window) {
    if (!WinIsWindow(window)) return;
    // The server destroys a window's subwindows along with it, so the children must be moved out
    // first. They are hidden before that, or they would appear on the desktop.
    for (const HWND child : childrenOf(window)) {
        WinShowWindow(child, false);
        WinSetParent(child, HWND_DESKTOP);
    }
    const LockedDesktop desktop;
    desktop->windows.erase(window);
    if (desktop->isConnected()) XDestroyWindow(desktop->display, window);
}

bool WinIsWindow(HWND window) {
    return LockedDesktop()->find(window) != nullptr;
}

WindowProc WinSubclassWindow(HWND window, WindowProc procedure) {
    return withRecord(window,
                      [&](WindowRecord& record) { return std::exchange(record.behaviour.procedure, procedure); });
}

MRESULT WinDefWindowProc(HWND window, Message message, MPARAM /*first*/, MPARAM /*second*/) {
    // Nothing is drawn, but the request to paint counts as met.
    if (message == WM_PAINT) withRecord(window, [](WindowRecord& record) { record.needsPaint = false; });
    return 0;
}

void WinSetWindowPtr(HWND window, void* word) {
    withRecord(window, [&](WindowRecord& record) { record.word = word; });
}

void* WinQueryWindowPtr(HWND window) {
    return withRecord(window, [](const WindowRecord& record) { return record.word; });
}

void WinSetParent(HWND window, HWND parent) {
    // A window placed under itself or one of its descendants would close a loop of parents, and
    // the climbs in holdsUpToDesktop and WinIsChild would never end.
    if (parent == window || WinIsChild(parent, window)) return;
    changeVisibility(window, [&](const LockedDesktop& desktop, WindowRecord& record) {
        record.parent = parent;
        record.minimised = false;
        if (!desktop->isConnected()) return;
        XReparentWindow(desktop->display, window, nativeParent(desktop, parent), record.rect.origin.x,
                        desktop->topOf(record.rect, parent));
    });
}

bool WinIsChild(HWND window, HWND ancestor) {
    const LockedDesktop desktop;
    for (const WindowRecord* record = desktop->find(window); record; record = desktop->find(record->parent)) {
        // The parent is compared before it is looked up, so HWND_DESKTOP and HWND_OBJECT work as
        // ancestors too. A window is not its own child.
        if (record->parent == ancestor) return true;
    }
    return false;
}

void WinSetOwner(HWND window, HWND owner) {
    withRecord(window, [&](WindowRecord& record) { record.owner = owner; });
}

HWND WinQueryOwner(HWND window) {
    return withRecord(window, [](const WindowRecord& record) { return record.owner; });
}

void WinSetWindowText(HWND window, const std::string& text) {
    const LockedDesktop desktop;
    if (desktop->find(window) && desktop->isConnected()) XStoreName(desktop->display, window, text.c_str());
}

void WinShowWindow(HWND window, bool show) {
    changeVisibility(window, [&](const LockedDesktop&, WindowRecord& record) { record.shown = show; });
}

bool WinIsWindowVisible(HWND window) {
    return holdsUpToDesktop(window, [](const WindowRecord& record) { return record.shown; });
}

bool WinIsWindowShowing(HWND window) {
    return holdsUpToDesktop(window, [](const WindowRecord& record) { return record.shown && !record.minimised; });
}

void WinSetWindowPos(HWND window, const IRectangle& rect, unsigned flags) {
    if (!WinIsWindow(window)) return;
    IRectangle target = WinQueryWindowPos(window);
    if (flags & SWP_MOVE) target.origin = rect.origin;
    if (flags & SWP_SIZE) target.size = rect.size;
    {
        const LockedDesktop desktop;
        // A change of size alone also moves the window on the server. In a parent 400 high, a
        // window 10 above the bottom that grows from 100 to 150 has its top go from 290 to 240.
        moveNativeWindow(window, target);
        if (desktop->isConnected()) {
            XResizeWindow(desktop->display, window, nativeLength(target.size.width), nativeLength(target.size.height));
            XSync(desktop->display, False);
        }
    }
    changeRect(window, target, !(flags & SWP_NOREDRAW));
}

void changeRect(HWND window, const IRectangle& rect, bool redraw) {
    // Stored before anything is sent or any child is moved: handlers that ask for the size, and
    // the children's new tops, depend on the new rectangle.
    const IRectangle old = withRecord(window, [&](WindowRecord& record) { return std::exchange(record.rect, rect); });
    const unsigned styles = withRecord(window, [](const WindowRecord& record) { return record.behaviour.styles; });

    if (rect.origin != old.origin && (styles & CS_MOVENOTIFY)) WinSendMsg(window, WM_MOVE);
    if (rect.size == old.size) return;
    // Children keep their distance from the bottom edge.
    for (const HWND child : childrenOf(window)) moveNativeWindow(child, WinQueryWindowPos(child));
    // Each length is cut to 16 bits: an old size of 100 by 50 travels as 50 * 65536 + 100 =
    // 3276900.
    WinSendMsg(window, WM_SIZE, packPair(old.size.width, old.size.height), packPair(rect.size.width, rect.size.height));
    if (redraw && (styles & CS_SIZEREDRAW)) LockedDesktop()->invalidate(window);
}

IRectangle WinQueryWindowPos(HWND window) {
    return withRecord(window, [](const WindowRecord& record) { return record.rect; });
}

void WindowHandler::handleEventsFor(HWND window) {
    withRecord(window, [this](WindowRecord& record) { record.handlers.push_back(this); });
}

void WindowHandler::stopHandlingEventsFor(HWND window) {
    // Removes every entry of this handler, even if it was added more than once.
    withRecord(window, [this](WindowRecord& record) { std::erase(record.handlers, this); });
}

}  // namespace pelorin
