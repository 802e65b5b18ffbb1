// Windows and handlers as objects.
#pragma once

#include <string>

#include "platform/window/windows.h"

namespace pelorin {

class IWindow {
public:
    // Stands for a window that belongs to someone else.
    explicit IWindow(HWND window = NO_WINDOW) : handle_(window) {}
    virtual ~IWindow();
    IWindow(const IWindow&) = delete;
    IWindow& operator=(const IWindow&) = delete;

    // Makes a window, hidden, that is destroyed with this object.
    bool create(unsigned long id, const std::string& className, HWND parent, HWND owner, const IRectangle& rect);

    HWND handle() const { return handle_; }
    bool isValid() const { return WinIsWindow(handle_); }
    ISize size() const { return WinQueryWindowPos(handle_).size; }

    void show() const { WinShowWindow(handle_, true); }
    void hide() const { WinShowWindow(handle_, false); }
    void sizeTo(ISize newSize) const { WinSetWindowPos(handle_, {{}, newSize}, SWP_SIZE); }
    void moveSizeTo(const IRectangle& rect) const { WinSetWindowPos(handle_, rect, SWP_MOVE | SWP_SIZE); }
    void setParentAndOwner(HWND window) const;

private:
    HWND handle_;
    bool ownsWindow_ = false;
};

// A window, at first hidden on the desktop, that its client window fills.
class IFrameWindow : public IWindow, private WindowHandler {
public:
    IFrameWindow(const std::string& title, unsigned long id, ISize size = {100, 100});
    ~IFrameWindow() override;

    void setClient(const IWindow& client);

private:
    bool onMessage(Message message, MPARAM first, MPARAM second) override;

    HWND client_ = NO_WINDOW;
};

// In both handlers an answer of true keeps the event from the window's other handling.
class CommandHandler : public WindowHandler {
protected:
    virtual bool command(unsigned long id) = 0;

private:
    bool onMessage(Message message, MPARAM first, MPARAM second) final;
};

struct MouseClickEvent {
    Message action;  // WM_BUTTONDOWN to WM_BUTTONDBLCLK
    int button;      // from 1
    IPoint position;
};

class MouseHandler : public WindowHandler {
protected:
    virtual bool mouseMoved(IPoint position) = 0;
    virtual bool mouseClicked(const MouseClickEvent& event) = 0;

private:
    bool onMessage(Message message, MPARAM first, MPARAM second) final;
};

}  // namespace pelorin
