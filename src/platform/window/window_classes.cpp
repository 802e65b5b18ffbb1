/*
 * Wraps window handles in objects and turns raw messages into calls on handlers. A window made
 * through create is destroyed with its object, while a handle that was only wrapped is left alone.
 * The frame handles its own window's messages so that its client follows its size.
 */
#include "platform/window/window_classes.h"

namespace pelorin {

IWindow::~IWindow() {
    if (ownsWindow_) WinDestroyWindow(handle_);
}

bool IWindow::create(unsigned long id, const std::string& className, HWND parent, HWND owner, const IRectangle& rect) {
    handle_ = WinCreateWindow(className, id, parent, owner, rect);
    ownsWindow_ = handle_ != NO_WINDOW;
    return ownsWindow_;
}

void IWindow::setParentAndOwner(HWND window) const {
    WinSetParent(handle_, window);
    WinSetOwner(handle_, window);
}

IFrameWindow::IFrameWindow(const std::string& title, unsigned long id, ISize size) {
    constexpr const char* CLASS_NAME = "IFrameWindow";
    WinRegisterClass(CLASS_NAME, WinDefWindowProc, 0);
    create(id, CLASS_NAME, HWND_DESKTOP, NO_WINDOW, {{}, size});
    WinSetWindowText(handle(), title);
    handleEventsFor(handle());
}

IFrameWindow::~IFrameWindow() {
    // The window's record holds a plain pointer to this handler, so it must go before the object
    // does. The base destructor destroys the window only afterwards.
    stopHandlingEventsFor(handle());
}

void IFrameWindow::setClient(const IWindow& client) {
    client_ = client.handle();
    client.moveSizeTo({{}, size()});
    client.show();
}

bool IFrameWindow::onMessage(Message message, MPARAM /*first*/, MPARAM /*second*/) {
    // The record already has the new size when WM_SIZE arrives, so size() is current.
    if (message == WM_SIZE) WinSetWindowPos(client_, {{}, size()}, SWP_MOVE | SWP_SIZE);
    return false;
}

bool CommandHandler::onMessage(Message message, MPARAM first, MPARAM /*second*/) {
    return message == WM_COMMAND && command(first);
}

bool MouseHandler::onMessage(Message message, MPARAM first, MPARAM second) {
    const auto position = unpackPair<IPoint>(first);
    if (message == WM_MOUSEMOVE) return mouseMoved(position);
    // Relies on the button messages standing together in the enum.
    return message >= WM_BUTTONDOWN && message <= WM_BUTTONDBLCLK &&
           mouseClicked({message, static_cast<int>(second), position});
}

}  // namespace pelorin
