#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/files.h"
#include "support/captured_output.h"
#include "support/gl_window.h"
#include "support/matchers.h"
#include "support/scratch_file.h"
#include "vrml1/nodes.h"
#include "vrml1/world.h"

namespace pelorin::test {

inline const std::string V1_HEADER = "#VRML V1.0 ascii\n";

inline std::string readError(const std::string& message, int line = 2) {
    return "VRML read error: " + message + "\n\tOccurred at line   " + std::to_string(line) + "\n";
}

// An input over a whole file with this text.
struct V1Text {
    explicit V1Text(const std::string& text) : scratch(text) {}

    ScratchFile scratch;
    File file = openFile(scratch.name(), "r");
    V1Registries registries;
    V1Input in{registries, file.get()};
};

// A material that shows exactly this colour, whatever the light.
inline std::string glowing(const std::string& colours) {
    return "Material { ambientColor 0 0 0 diffuseColor [] emissiveColor [" + colours + "] } ";
}

class V1WorldTest : public testing::Test {
protected:
    // The answer is what was posted.
    std::string load(const std::string& nodes) {
        const ScratchFile file(V1_HEADER + nodes);
        return errorsOf([&] { world.load(file.name()); });
    }

    Picture frame() {
        world.render();
        return window.picture();
    }

    // Seen from (0, 0, 10), so that pixel (50 + 10 x, 50 + 10 y) shows the point (x, y, 0). There is no diffuse colour
    // until the nodes give one.
    Picture draw(const std::string& nodes) {
        EXPECT_EQ(load("PerspectiveCamera { position 0 0 10 heightAngle 0.9272952 } " + nodes), "");
        world.view.setV1Aspect(1);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, Float4{0, 0, 0, 1}.data());
        return frame();
    }

    GLWindow window;
    V1World world;
};

}  // namespace pelorin::test
