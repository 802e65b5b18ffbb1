#pragma once

#include <memory>

#include "support/picture.h"

namespace pelorin::test {

// A real window on a private display. Its GL context is current, in a drawing period of its own, and is in the state
// in which a canvas hands it to a model: depth test, lighting with a headlight, normalised normals, the blend function.
class GLWindow {
public:
    explicit GLWindow(int width = 100, int height = 100);
    ~GLWindow();

    // For tests with several windows; begins a new drawing period.
    void makeCurrent();

    // What has been drawn so far.
    Picture picture() const;

    // Ends a frame as the canvas does. The picture is then gone.
    void swapBuffers();

    const int width, height;

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

}  // namespace pelorin::test
