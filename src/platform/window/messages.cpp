// The road from the server's events, and from other threads, to window procedures.
#include <sys/eventfd.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/window/desktop.h"

namespace pelorin {
namespace {

constexpr Time DOUBLE_CLICK_MILLISECONDS = 400;
constexpr int CLICK_TOLERANCE = 4;  // pixels

// The last press that may still become a click, or the first half of a double click.
std::optional<XButtonEvent> lastPress;

// The distance is measured from the press, on each axis by itself: after a press at (10, 10), (14,
// 6) still counts and (15, 10) does not. Time is not checked here, so a button held for long still
// makes a click.
bool continuesLastPress(const XButtonEvent& event) {
    return lastPress && lastPress->window == event.window && lastPress->button == event.button &&
           std::abs(lastPress->x - event.x) <= CLICK_TOLERANCE && std::abs(lastPress->y - event.y) <= CLICK_TOLERANCE;
}

// The server's second button is the middle one; ours is the right one.
MPARAM buttonNumber(unsigned nativeButton) {
    return nativeButton == Button2 ? 3 : nativeButton == Button3 ? 2 : nativeButton;
}

void sendMouseMessage(HWND window, Message message, int x, int yFromTop, MPARAM button) {
    // The server's row 0 is the top one. In a window 100 high it becomes y 99, and row 99 becomes
    // 0.
    WinSendMsg(window, message, packPair(x, WinQueryWindowPos(window).size.height - 1 - yFromTop), button);
}

// A double click arrives as WM_BUTTONDOWN, WM_BUTTONUP, WM_BUTTONCLICK, WM_BUTTONDBLCLK,
// WM_BUTTONUP.
void onButton(const XButtonEvent& event) {
    if (event.button > Button3) return;  // a wheel
    const auto send = [&](Message message) {
        sendMouseMessage(event.window, message, event.x, event.y, buttonNumber(event.button));
    };
    if (event.type == ButtonRelease) {
        send(WM_BUTTONUP);
        if (continuesLastPress(event)) send(WM_BUTTONCLICK);
    } else if (lastPress && continuesLastPress(event) && event.time - lastPress->time <= DOUBLE_CLICK_MILLISECONDS) {
        // With the press forgotten, the coming release makes no click and a third press starts
        // afresh.
        lastPress.reset();
        send(WM_BUTTONDBLCLK);
    } else {
        lastPress = event;
        send(WM_BUTTONDOWN);
    }
}

// Only of such a window can the user change the size or the state.
bool isShownOnDesktop(HWND window) {
    const LockedDesktop desktop;
    const WindowRecord* record = desktop->find(window);
    return record && record->parent == HWND_DESKTOP && record->shown;
}

// Events may be stale, so the server is asked how things stand.
void followUser(HWND window) {
    XWindowAttributes attributes{};
    // The lock ends with this statement, before changeRect and the messages below, because it must
    // not be held while a window procedure runs.
    if (const LockedDesktop desktop;
        !desktop->isConnected() || !XGetWindowAttributes(desktop->display, window, &attributes)) {
        return;
    }
    // Only the size comes from the server; the recorded origin is kept.
    changeRect(window, {WinQueryWindowPos(window).origin, {attributes.width, attributes.height}}, true);

    // The caller has checked that the window is recorded as shown, so being unmapped is taken as
    // minimised.
    const bool minimised = attributes.map_state == IsUnmapped;
    std::vector<HWND> affected;
    if (const LockedDesktop desktop; WindowRecord* record = desktop->find(window)) {
        // Several events may report one change. Only the first finds a different state, so the
        // family is told once.
        if (std::exchange(record->minimised, minimised) != minimised) affected = desktop->family(window);
    }
    for (const HWND member : affected) WinSendMsg(member, minimised ? WM_VRNDISABLED : WM_VRNENABLED);
}

void translate(const XEvent& event) {
    const HWND window = event.xany.window;
    switch (event.type) {
    case Expose:
        // This only marks the window, so a run of these events can end in a single WM_PAINT.
        LockedDesktop()->invalidate(window);
        break;
    case MotionNotify:
        sendMouseMessage(window, WM_MOUSEMOVE, event.xmotion.x, event.xmotion.y, 0);
        break;
    case ButtonPress:
    case ButtonRelease:
        onButton(event.xbutton);
        break;
    case ConfigureNotify:
    case MapNotify:
    case UnmapNotify:
        if (isShownOnDesktop(window)) followUser(window);
        break;
    case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == LockedDesktop()->closeRequest) WinPostMsg(window, WM_CLOSE);
        break;
    // A window that has no record any more, or is not shown on the desktop, is passed over.
    case DestroyNotify:
        if (isShownOnDesktop(window)) WinPostMsg(window, WM_CLOSE);
        break;
    default:
        break;
    }
}

std::optional<XEvent> nextEvent() {
    const LockedDesktop desktop;
    // XNextEvent would block on an empty queue, with the desktop locked.
    if (!desktop->isConnected() || XPending(desktop->display) == 0) return std::nullopt;
    XEvent event;
    XNextEvent(desktop->display, &event);
    return event;
}

// Painting comes last, when nothing else is waiting.
std::optional<PostedMessage> nextMessage() {
    const LockedDesktop desktop;
    if (!desktop->posted.empty()) {
        const PostedMessage message = desktop->posted.front();
        desktop->posted.pop_front();
        return message;
    }
    for (auto& [window, record] : desktop->windows) {
        if (!record.needsPaint || !WinIsWindowShowing(window)) continue;
        // Cleared before the message goes out, so an invalidation during painting brings another
        // WM_PAINT. A window that is not showing keeps its mark for later.
        record.needsPaint = false;
        return PostedMessage{window, WM_PAINT, 0, 0};
    }
    return std::nullopt;
}

}  // namespace

MRESULT WinSendMsg(HWND window, Message message, MPARAM first, MPARAM second) {
    // Window procedures run on the message thread only. For other threads the message is queued,
    // and the 0 says nothing about its outcome.
    if (LockedDesktop()->messageThread != std::this_thread::get_id()) {
        WinPostMsg(window, message, first, second);
        return 0;
    }
    // Works on a copy, so the lock is free while handlers run, and they may change or remove the
    // window's record without upsetting the loop. An unknown window leaves the copy empty and goes
    // to WinDefWindowProc.
    WindowRecord record;
    if (const LockedDesktop desktop; const WindowRecord* found = desktop->find(window)) record = *found;

    for (WindowHandler* handler : record.handlers) {
        if (handler->onMessage(message, first, second)) return 1;
    }
    const WindowProc procedure = record.behaviour.procedure;
    return (procedure ? procedure : WinDefWindowProc)(window, message, first, second);
}

void WinPostMsg(HWND window, Message message, MPARAM first, MPARAM second) {
    const LockedDesktop desktop;
    desktop->posted.push_back({window, message, first, second});
    desktop->wake();
}

void dispatchMessages() {
    eventfd_t wakes = 0;
    // Resets the wake counter before the queues are emptied. A wake that comes later makes the
    // descriptor ready again; if the reset came last, it could swallow the wake of a message just
    // posted.
    eventfd_read(LockedDesktop()->wakeDescriptor, &wakes);
    while (const auto event = nextEvent()) translate(*event);
    while (const auto next = nextMessage()) WinSendMsg(next->window, next->message, next->first, next->second);
}

// Readable when a wake is pending or the server has sent something; dispatchMessages then handles
// both.
int messageDescriptor() {
    return LockedDesktop()->readyDescriptor;
}

}  // namespace pelorin
