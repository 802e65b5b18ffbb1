/*
 * Checks VRML1Model from outside, through the interface it shares with other models: loading,
 * drawing, and what happens when a file is no VRML 1 world. The models are drawn into a GLWindow
 * and judged by the picture. One test goes through loadModel() instead, to see which kind of model
 * it picks.
 */
#include "fixtures.h"
#include "host/model_loading.h"
#include "host/vrml1_model.h"
#include "support/worlds.h"

namespace pelorin::test {
namespace {

// The file is removed as soon as the model is built, so the constructor has to read all it needs.
std::unique_ptr<VRMLModel> modelOf(const std::string& text) {
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    writeWholeFile("model.wrl", MEMORY_FILE_MODE, bytes);
    auto model = std::make_unique<VRML1Model>("model.wrl");
    removeFile("model.wrl");
    return model;
}

TEST(VRML1Model, WorldsLeaveEachOtherAlone) {
    std::unique_ptr<VRMLModel> red, green;  // deleted when there is no context any more
    const GLWindow window;
    const auto pictureOf = [&](VRMLModel& model) {
        model.render();
        return window.picture();
    };
    red = modelOf(V1_HEADER + "Material { ambientColor 0 0 0 diffuseColor 1 0 0 } DEF A Cube { }");
    const Picture alone = pictureOf(*red);
    EXPECT_THAT(alone.centre(), IsColour(RED));

    green = modelOf(V1_HEADER + "Material { ambientColor 0 0 0 diffuseColor 0 1 0 } DEF A Sphere { radius 90 }");
    green->setRotation(30, 45);
    green->setAspect(2);
    // Both living models define A, but a third may not find it: names belong to one world.
    errorsOf([] { EXPECT_FALSE(modelOf(V1_HEADER + "USE A")->isValid()); });
    EXPECT_GT(pictureOf(*green).centre().g, 240);

    red->advance(5);
    red->setMouseMode1();
    red->mouseDrag(0, 2, 0, 0);
    red->mouseDrag(0, 4, 50, 50);
    // The whole picture must match, pixel for pixel. Neither the view and light of the green world
    // nor the time and the drag given to the red one may leave a trace.
    EXPECT_TRUE(pictureOf(*red) == alone);
}

TEST(VRML1Model, IsWhatACompressedFileThatIsNotVRML2Gives) {
    startSceneModel();
    const GLWindow window;
    const std::string world = V1_HEADER + "Material { ambientColor 0 0 0 diffuseColor 1 0 0 } Cube { }";
    // Plain and compressed text carry the same extension, so the choice cannot rest on the name.
    for (const std::string& content : {world, gzipped(world)}) {
        const ScratchFile file(content, "wrz");
        std::unique_ptr<VRMLModel> model;
        errorsOf([&] { model = loadModel(file.name().c_str(), ""); });
        ASSERT_TRUE(model->isValid());
        EXPECT_EQ(model->version(), 1);
        model->render();
        EXPECT_THAT(window.picture().centre(), IsColour(RED));
    }
}

TEST(VRML1Model, AnInvalidModelDrawsNothing) {
    const GLWindow window;
    // Were the model to clear with the colour it finds, the centre would be blue and not black.
    glClearColor(0, 0, 1, 1);
    std::unique_ptr<VRMLModel> models[2];
    errorsOf([&] { models[0] = modelOf("plain text"); });
    models[1] = std::make_unique<VRML1Model>("no such file");
    for (const auto& model : models) {
        EXPECT_FALSE(model->isValid());
        EXPECT_EQ(model->version(), 1);
        model->render();
        EXPECT_EQ(window.picture().centre(), BLACK);
    }
}

}  // namespace
}  // namespace pelorin::test
