/*
 * Keeps track of the mouse pointers this process makes and the one its windows show. A table maps
 * handles to the shapes they were made from, so queries need not ask the server. The server is
 * left alone once the connection is gone.
 */
#include "platform/window/pointer.h"

#include <X11/cursorfont.h>

#include "platform/window/desktop.h"

namespace pelorin {
namespace {

constexpr HPOINTER DESKTOP_POINTER = None;

// Both under the desktop's lock.
HPOINTER currentPointer = DESKTOP_POINTER;
std::map<HPOINTER, PointerInfo> pointers{{DESKTOP_POINTER, {XC_left_ptr, false}}};

}  // namespace

IPoint WinQueryPointerPos() {
    const LockedDesktop desktop;
    Window root = None, child = None;
    IPoint onScreen, inWindow;
    unsigned buttons = 0;
    if (!desktop->isConnected()) return {};
    XQueryPointer(desktop->display, DefaultRootWindow(desktop->display), &root, &child, &onScreen.x, &onScreen.y,
                  &inWindow.x, &inWindow.y, &buttons);
    // The server counts y down from the top, callers count it up from the bottom: on a screen 1080
    // high, 0 becomes 1079.
    return {onScreen.x, DisplayHeight(desktop->display, DefaultScreen(desktop->display)) - 1 - onScreen.y};
}

HPOINTER WinQueryPointer() {
    const LockedDesktop desktop;
    return currentPointer;
}

void WinSetPointer(HPOINTER pointer) {
    const LockedDesktop desktop;
    currentPointer = pointer;
    for (const auto& [window, record] : desktop->windows) {
        // Windows further down need no cursor of their own: X shows the parent's over a window
        // that has none.
        if (record.parent == HWND_DESKTOP && desktop->isConnected()) XDefineCursor(desktop->display, window, pointer);
    }
}

std::optional<PointerInfo> WinQueryPointerInfo(HPOINTER pointer) {
    const LockedDesktop desktop;
    const auto found = pointers.find(pointer);
    return found == pointers.end() ? std::nullopt : std::optional(found->second);
}

HPOINTER WinCreatePointerIndirect(const PointerInfo& info) {
    const LockedDesktop desktop;
    if (!desktop->isConnected()) return DESKTOP_POINTER;
    const HPOINTER pointer = XCreateFontCursor(desktop->display, info.shape);
    pointers.emplace(pointer, info);
    return pointer;
}

void WinDestroyPointer(HPOINTER pointer) {
    const LockedDesktop desktop;
    // The table entry goes first, so a handle is freed at most once and an unknown or repeated one
    // is ignored.
    if (pointer != DESKTOP_POINTER && pointers.erase(pointer) > 0 && desktop->isConnected())
        XFreeCursor(desktop->display, pointer);
}

}  // namespace pelorin
