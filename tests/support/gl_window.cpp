/*
 * Opens a window on a private display, gives it a double-buffered OpenGL context and puts that
 * context into the state in which drawing tests begin. The window made current last is remembered
 * for the thread, so that destroying another one leaves the current context and its drawing period
 * alone.
 */
#include "support/gl_window.h"

#include <GL/gl.h>

#include <stdexcept>

#include "math/gl_vector.h"
#include "platform/runtime/drawing_period.h"
#include "platform/window/gl_binding.h"
#include "platform/window/window_classes.h"
#include "support/display.h"

namespace pelorin::test {
namespace {

thread_local const GLWindow* currentWindow = nullptr;

IFrameWindow makeWindow(ISize size) {
    usePrivateDisplay();
    // A missing display and a display without OpenGL end alike, in an exception, so a test never
    // goes on without a context.
    if (!WinInitialize() || pglQueryCapability() <= 0) throw std::runtime_error("no display with OpenGL");
    return {"Test", 0, size};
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
    explicit Handles(ISize size) : window(makeWindow(size)) {}

    // Members are made in the order of declaration, so makeWindow has set up the display before
    // the context is created.
    IFrameWindow window;
    HGC context = pglCreateContext({.doubleBuffered = true}, true);
};

GLWindow::GLWindow(int windowWidth, int windowHeight)
    : width(windowWidth), height(windowHeight), handles_(std::make_unique<Handles>(ISize{width, height})) {
    handles_->window.show();
    makeCurrent();
    setCanvasState();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

GLWindow::~GLWindow() {
    // A window that is not current must not end the drawing period of the one that is.
    if (currentWindow == this) {
        currentWindow = nullptr;
        endDrawingPeriod();
        pglMakeCurrent(nullptr, NO_WINDOW);
    }
    // The context goes first; the window follows when handles_ is destroyed after this body.
    pglDestroyContext(handles_->context);
}

void GLWindow::makeCurrent() {
    pglMakeCurrent(handles_->context, handles_->window.handle());
    currentWindow = this;
    beginDrawingPeriod();
}

void GLWindow::swapBuffers() {
    pglSwapBuffers(handles_->window.handle());
}

Picture GLWindow::picture() const {
    return {width, height, readFramePixels({width, height}).bytes};
}

}  // namespace pelorin::test
