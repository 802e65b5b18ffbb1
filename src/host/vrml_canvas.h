#pragma once

#include <memory>

#include "host/gl_canvas.h"
#include "host/status_overlay.h"
#include "host/temp_copy.h"
#include "host/vrml_model.h"
#include "platform/window/plugin_interface.h"

namespace pelorin {

// The window that loads a world and shows it, with the status overlay on top and a link in its lower right corner.
class VRMLCanvas final : public GLCanvas, private CommandHandler, private MouseHandler {
public:
    explicit VRMLCanvas(const IWindow& frame);
    ~VRMLCanvas() override;

    // These are for the browser's thread; the rendering thread acts on them in its next frames.
    void setBaseURL(const char* url);
    // One frame shows the banner, and the next one loads. Without a file the error text is shown.
    void setWorldFile(TempCopy file);
    void clearModel();

    // Null while the frame is in the pool.
    std::atomic<NPP> instance = nullptr;

private:
    enum class PolygonMode { POINTS = 1, LINES, FILLED };

    struct Options {
        bool useViewpoints = true, spinning = true, animation = true, textures = true, showBounds = false;
        double normalLength = 0.0;
        double spinSpeed = 45.0;  // degrees per second
        int viewDistance = 10;
        PolygonMode polygonMode = PolygonMode::FILLED;
    };

    // What the browser's thread has left for the rendering thread.
    struct Handover {
        IString baseURL;
        TempCopy worldFile;
        TempCopy fileBeingLoaded;
        bool showLoadingText = false, dropModel = false, loadPending = false;
    };

    // The share of it that one frame deals with.
    struct FrameWork {
        bool dropModel = false, showLoadingText = false, load = false;
        IString file, baseURL;
    };

    void resizeGL(int cx, int cy) override;
    void initGL() override;
    void clearGL() override {}  // the model clears the frame
    void advance(float dt) override;
    void paintGL() override;
    double maxTimeStep() const override { return 1.0; }

    bool command(unsigned long /*id*/) override { return false; }
    bool mouseMoved(IPoint position) override;
    bool mouseClicked(const MouseClickEvent& event) override;
    bool isInHotCorner(IPoint position) const;

    FrameWork takeFrameWork();
    void loadWorld(const IString& file, const IString& baseURL);
    void presentModel(const IString& baseURL);
    void deleteModel();
    template <class Step>
    void giveUpModelOnFailure(Step step);
    void initGLState() const;
    void drawLogo() const;
    static void updatePointer(float dt);

    static const Options options;

    std::mutex handoverLock_;
    Handover handover_;

    // The rendering thread only.
    std::unique_ptr<VRMLModel> model_;  // null, or valid
    bool failed_ = false;               // the last world could not be loaded, or had to be given up
    double tilt_ = 0, spin_ = 0;        // degrees about x and about y
    double elapsed_ = 0;                // seconds since the last load
    double aspect_ = 1;
    StatusOverlay overlay_;
};

}  // namespace pelorin
