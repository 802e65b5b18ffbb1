// Windows and their messages. Window procedures run on the thread that called WinInitialize, the message thread, and
// only that thread makes and destroys windows. The other calls may come from any thread, and accept dead handles.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window/geometry.h"

namespace pelorin {

// The X server's id of the window, or one of the values below.
using HWND = unsigned long;
inline constexpr HWND NO_WINDOW = 0;
inline constexpr HWND HWND_DESKTOP = 1;
inline constexpr HWND HWND_OBJECT = 2;  // its children are never on the screen

enum Message {
    WM_CREATE,
    WM_CLOSE,  // the user closes a window on the desktop
    WM_SHOW,   // first: whether it is now visible. Also sent when an ancestor is shown or hidden.
    WM_MOVE,
    WM_SIZE,  // first: the old size, second: the new one, both packed
    WM_PAINT,
    WM_VRNDISABLED,  // the desktop window that it is in has been minimised
    WM_VRNENABLED,   // and restored
    WM_REALIZEPALETTE,
    WM_COMMAND,    // first: the command
    WM_MOUSEMOVE,  // this and the rest, first: the packed position, second: the button
    WM_BUTTONDOWN,
    WM_BUTTONUP,
    WM_BUTTONCLICK,   // follows the release of a button that was pressed at that place
    WM_BUTTONDBLCLK,  // in place of the second press; no click follows
};

using MPARAM = uintptr_t;
using MRESULT = uintptr_t;
using WindowProc = MRESULT (*)(HWND window, Message message, MPARAM first, MPARAM second);

// Two signed 16-bit numbers in one parameter.
constexpr MPARAM packPair(int low, int high) {
    return static_cast<uint16_t>(low) | MPARAM{static_cast<uint16_t>(high)} << 16;
}

template <class Pair>
constexpr Pair unpackPair(MPARAM parameter) {
    return {static_cast<int16_t>(parameter), static_cast<int16_t>(parameter >> 16)};
}

// Connects to the display for the rest of the process's life; false when there is none.
bool WinInitialize();
// Once the connection to the display has broken, every call goes on without it: windows stay as they were, and
// messages come only from this process.
bool WinIsDisplayLost();

// Class styles: a window is told when it is moved; it is painted whenever its size changes.
inline constexpr unsigned CS_MOVENOTIFY = 1, CS_SIZEREDRAW = 2;

// Replaces a class of the same name. Every window has one window word, which holds a pointer.
bool WinRegisterClass(const std::string& name, WindowProc procedure, unsigned styles);

// The window is hidden at first. NO_WINDOW on failure.
HWND WinCreateWindow(const std::string& className, unsigned long id, HWND parent, HWND owner, const IRectangle& rect);
// Its children belong to whoever made them: they live on, hidden, on the desktop.
void WinDestroyWindow(HWND window);
bool WinIsWindow(HWND window);

// Returns the procedure that the window had.
WindowProc WinSubclassWindow(HWND window, WindowProc procedure);
MRESULT WinDefWindowProc(HWND window, Message message, MPARAM first, MPARAM second);
void WinSetWindowPtr(HWND window, void* word);
void* WinQueryWindowPtr(HWND window);

void WinSetParent(HWND window, HWND parent);
bool WinIsChild(HWND window, HWND ancestor);
void WinSetOwner(HWND window, HWND owner);
HWND WinQueryOwner(HWND window);
void WinSetWindowText(HWND window, const std::string& text);

void WinShowWindow(HWND window, bool show);
// Visible: it and all its ancestors are shown. Showing: and not minimised.
bool WinIsWindowVisible(HWND window);
bool WinIsWindowShowing(HWND window);

inline constexpr unsigned SWP_MOVE = 1, SWP_SIZE = 2, SWP_NOREDRAW = 4;
void WinSetWindowPos(HWND window, const IRectangle& rect, unsigned flags);
// Within its parent.
IRectangle WinQueryWindowPos(HWND window);

// Calls the window's handlers and procedure. From another thread than the message thread it posts, and answers 0.
MRESULT WinSendMsg(HWND window, Message message, MPARAM first = 0, MPARAM second = 0);
void WinPostMsg(HWND window, Message message, MPARAM first = 0, MPARAM second = 0);

// The message loop: dispatch what there is, then wait until the descriptor is readable.
void dispatchMessages();
int messageDescriptor();

// Sees a window's messages before its procedure does.
class WindowHandler {
public:
    virtual ~WindowHandler() = default;

    void handleEventsFor(HWND window);
    void stopHandlingEventsFor(HWND window);

    // True when the message is to go no further.
    virtual bool onMessage(Message message, MPARAM first, MPARAM second) = 0;
};

}  // namespace pelorin
