// The state behind the window layer. Not for use outside it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/windows.h"

namespace pelorin {

struct WindowClass {
    WindowProc procedure = nullptr;
    unsigned styles = 0;
};

struct WindowRecord {
    WindowClass behaviour;
    unsigned long id = 0;
    HWND parent = NO_WINDOW, owner = NO_WINDOW;
    IRectangle rect;
    void* word = nullptr;
    std::vector<WindowHandler*> handlers;
    bool shown = false, minimised = false, needsPaint = false;
};

struct PostedMessage {
    HWND window;
    Message message;
    MPARAM first, second;
};

struct Desktop {
    // OpenGL has a connection to itself, so that drawing never takes an event from under the message loop. Neither is
    // ever closed: that would unload the driver, and a leak checker could no longer tell whose memory is whose.
    Display* display = nullptr;
    Display* glDisplay = nullptr;
    XVisualInfo* glVisual = nullptr;  // null when the display has no OpenGL
    XVisualInfo visual{};             // the same on the first connection; every window has it
    Colormap colormap = None;
    Atom closeRequest = None;

    std::thread::id messageThread;
    int wakeDescriptor = -1, readyDescriptor = -1;
    std::deque<PostedMessage> posted;

    std::map<std::string, WindowClass> classes;
    std::map<HWND, WindowRecord> windows;

    // False once the connection to the server has broken. Xlib then no longer checks what it is given, so nothing may
    // be sent on either connection.
    bool isConnected() const;
    WindowRecord* find(HWND window);
    // The window and all that it holds, parents first.
    std::vector<HWND> family(HWND window) const;
    // The server counts y from the top.
    int topOf(const IRectangle& rect, HWND parent);
    void invalidate(HWND window);
    void wake() const;
};

// The only way to the desktop. It may be nested, but is never held while a window procedure runs.
class LockedDesktop {
public:
    LockedDesktop();
    ~LockedDesktop();
    LockedDesktop(const LockedDesktop&) = delete;
    LockedDesktop& operator=(const LockedDesktop&) = delete;

    Desktop* operator->() const;

private:
    std::lock_guard<std::recursive_mutex> lock_;
};

// Records a new position or size, and tells the window.
void changeRect(HWND window, const IRectangle& rect, bool redraw);

// For a thread that met the loss of the display inside the driver: see setStrandedThreadAction.
[[noreturn]] void strandInDriver();

}  // namespace pelorin
