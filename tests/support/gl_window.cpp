#include "support/gl_window.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <stdexcept>

#include "math/gl_vector.h"
#include "platform/runtime/drawing_period.h"
#include "support/display.h"

namespace pelorin::test {
namespace {

// Never closed: that would unload the driver, and the leak checker could no longer tell whose memory is whose.
Display* sharedDisplay() {
    usePrivateDisplay();
    static Display* const display = XOpenDisplay(nullptr);
    if (!display) throw std::runtime_error("cannot open the display");
    return display;
}

void setCanvasState() {
    const Float4 white{1, 1, 1, 1};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white.data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, white.data());
    glEnable(GL_LIGHT0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glColor3f(0.8f, 0.8f, 0.8f);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 25.6f);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

struct GLWindow::Handles {
    Display* display = sharedDisplay();
    Window window = 0;
    GLXContext context = nullptr;
};

GLWindow::GLWindow(int windowWidth, int windowHeight)
    : width(windowWidth), height(windowHeight), handles_(std::make_unique<Handles>()) {
    Display* display = handles_->display;
    int wanted[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_DEPTH_SIZE, 24, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), wanted);
    if (!visual) throw std::runtime_error("the display has no OpenGL");

    const Window root = DefaultRootWindow(display);
    XSetWindowAttributes attributes{};
    attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    handles_->window = XCreateWindow(display, root, 0, 0, width, height, 0, visual->depth, InputOutput, visual->visual,
                                     CWColormap | CWBorderPixel, &attributes);
    handles_->context = glXCreateContext(display, visual, nullptr, True);
    XFree(visual);
    XMapWindow(display, handles_->window);

    makeCurrent();
    setCanvasState();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

GLWindow::~GLWindow() {
    if (glXGetCurrentContext() == handles_->context) {
        endDrawingPeriod();
        glXMakeCurrent(handles_->display, None, nullptr);
    }
    glXDestroyContext(handles_->display, handles_->context);
    XDestroyWindow(handles_->display, handles_->window);
}

void GLWindow::makeCurrent() {
    glXMakeCurrent(handles_->display, handles_->window, handles_->context);
    beginDrawingPeriod();
}

Picture GLWindow::picture() const {
    Picture result{width, height, std::vector<uint8_t>(3 * width * height)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, result.rgb.data());
    return result;
}

}  // namespace pelorin::test
