/*
 * Loads a world and draws it, frame by frame, in a GL window inside the browser's. The browser's
 * side never touches the model while running: it leaves a file, a base URL or a request to drop
 * the world in handover_, under its lock, and advance collects these at the start of a frame.
 * advance then loads or moves the model, and paintGL draws it, or the emblem when there is none.
 * Failures in a model end that model and leave an error text, with the GL state set up afresh.
 */
#include "host/vrml_canvas.h"

#include <exception>
#include <iostream>

#include "host/browser_calls.h"
#include "host/emblem.h"
#include "host/model_loading.h"
#include "host/plugin_module.h"
#include "math/gl_state.h"
#include "platform/window/pointer.h"

namespace pelorin {
namespace {

constexpr const char* LOADING_TEXT = "  Pelorin for OS/2 by Brakkenfold  ...  Loading World  ...";
constexpr const char* ERROR_TEXT = "ERROR, Invalid Model";
constexpr const char* WEB_SITE_TEXT = "Brakkenfold Web Site";
constexpr int HOT_CORNER_SIZE = 20;

constexpr IRectangle INITIAL_RECT{{0, 0}, {128, 128}};
constexpr double INITIAL_TILT = 15.0, TRANSITION_SECONDS = 15.0;
constexpr double FIELD_OF_VIEW = 45.0, NEAR_PLANE = 0.01, NEAR_PLANE_AFTER_LOAD = 0.1, FAR_PLANE = 5000.0;

unsigned long canvasCount = 3;

// Shared by all canvases, under the GL lock.
float pointerTimer = -1;
IPoint lastPointerPosition;

void setHeadlight() {
    constexpr Float4 WHITE{1, 1, 1, 1}, ALONG_Z{0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, WHITE.data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, WHITE.data());
    // The last 0 makes this a direction, not a place. GL transforms it by the model-view matrix of
    // the moment, so the light stays with the viewer only if that matrix is the identity here.
    glLightfv(GL_LIGHT0, GL_POSITION, ALONG_Z.data());
    glEnable(GL_LIGHT0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}

void setDefaultMaterial() {
    constexpr Float4 AMBIENT{0.2f, 0.2f, 0.2f, 1}, DIFFUSE{0.8f, 0.8f, 0.8f, 1}, BLACK{0, 0, 0, 1};
    constexpr float SHININESS = 25.6f;
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, AMBIENT.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, DIFFUSE.data());
    // The current colour is set too, for whatever is drawn with lighting off.
    glColor4fv(DIFFUSE.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, BLACK.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, BLACK.data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, SHININESS);
}

// Setting a copy of the pointer, and the pointer again, repairs what direct rendering may have drawn over.
void refreshPointer() {
    constexpr float COLOUR_POINTER_SECONDS = 0.05f;
    const HPOINTER pointer = WinQueryPointer();
    const std::optional<PointerInfo> info = WinQueryPointerInfo(pointer);
    if (!info) return;
    // Overrides the interval that updatePointer has just set, so a colour pointer is looked at
    // again after 0.05 seconds instead of 0.25.
    if (info->hasColourBitmap) pointerTimer = COLOUR_POINTER_SECONDS;

    const HPOINTER copy = WinCreatePointerIndirect(*info);
    WinSetPointer(copy);
    // The original has to be back before the copy is destroyed, as a pointer must not be destroyed
    // while it is in use.
    WinSetPointer(pointer);
    WinDestroyPointer(copy);
}

}  // namespace

const VRMLCanvas::Options VRMLCanvas::options;

VRMLCanvas::VRMLCanvas(const IWindow& frame)
    : GLCanvas(canvasCount++, &frame, &frame, INITIAL_RECT, /*direct=*/true, /*doubleBuffer=*/true) {
    CommandHandler::handleEventsFor(handle());
    MouseHandler::handleEventsFor(handle());
    // The overlay would otherwise show the clock whenever it has no text.
    overlay_.setShowClock(false);
    overlay_.setShowFrameRate(false);
    extractNodeLibraryOnce();
}

VRMLCanvas::~VRMLCanvas() {
    finish();
    CommandHandler::stopHandlingEventsFor(handle());
    MouseHandler::stopHandlingEventsFor(handle());
    // The model is deleted here, while the lock is held, rather than later with the other members.
    const IResourceLock lock(glLock());
    deleteModel();
}

void VRMLCanvas::setBaseURL(const char* url) {
    const std::lock_guard lock(handoverLock_);
    handover_.baseURL = url;
}

// A drop that is still due stays due: the banner's frame would show the previous instance's world.
void VRMLCanvas::setWorldFile(TempCopy file) {
    const std::lock_guard lock(handoverLock_);
    handover_.worldFile = std::move(file);
    handover_.showLoadingText = handover_.loadPending = true;
}

// A world that is still waiting goes too, or the frame's next instance would show it.
void VRMLCanvas::clearModel() {
    std::cout << "VRMLCanvas::clearModel()" << std::endl;
    const std::lock_guard lock(handoverLock_);
    handover_ = {};
    handover_.showLoadingText = handover_.dropModel = true;
}

bool VRMLCanvas::isInHotCorner(IPoint position) const {
    // In a window 128 pixels wide, x has to be at least 109, since 128 - 109 = 19.
    return position.y < HOT_CORNER_SIZE && size().width - position.x < HOT_CORNER_SIZE;
}

bool VRMLCanvas::mouseMoved(IPoint position) {
    NPN_Status(instance, isInHotCorner(position) ? WEB_SITE_TEXT : "");
    return false;
}

bool VRMLCanvas::mouseClicked(const MouseClickEvent& event) {
    if (event.action == WM_BUTTONCLICK && event.button == 1 && isInHotCorner(event.position)) {
        NPN_GetURL(instance, PELORIN_WEB_SITE, "_self");
    }
    return true;
}

// Once the world has been read, a new drawing period leaves the status line as it was: the window is hidden and shown
// whenever the browser moves it.
void VRMLCanvas::initGL() {
    tilt_ = INITIAL_TILT;
    spin_ = 0;
    initGLState();
    if (model_ || failed_) return;
    const std::lock_guard lock(handoverLock_);
    handover_.showLoadingText = true;
}

void VRMLCanvas::initGLState() const {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, options.polygonMode == PolygonMode::POINTS  ? GL_POINT
                                     : options.polygonMode == PolygonMode::LINES ? GL_LINE
                                                                                 : GL_FILL);
    glClearColor(0, 0, 0, 0);
    setHeadlight();
    setDefaultMaterial();
    glEnable(GL_LIGHTING);
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void VRMLCanvas::resizeGL(int cx, int cy) {
    glViewport(0, 0, cx, cy);
    // Kept because later calls need it again: a load sets the perspective anew and tells the new
    // model its aspect.
    aspect_ = aspectOf(cx, cy);
    setPerspective(FIELD_OF_VIEW, aspect_, NEAR_PLANE, FAR_PLANE);
    if (model_) model_->setAspect(aspect_);
    overlay_.setSize(cx, cy);
}

// A world can ask for more memory than there is. That ends the world, not the browser.
template <class Step>
void VRMLCanvas::giveUpModelOnFailure(Step step) {
    try {
        step();
    } catch (const std::exception& error) {
        std::cerr << ERROR_TEXT << ": " << error.what() << '\n';
        // Has to come before failed_ is set, because it clears that flag.
        deleteModel();
        failed_ = true;
        // The exception may have left matrices or attributes pushed. They are taken off before the
        // state is rebuilt, or each failure would leave the stacks fuller.
        unwindStacks();
        setPerspective(FIELD_OF_VIEW, aspect_, NEAR_PLANE_AFTER_LOAD, FAR_PLANE);
        glLoadIdentity();
        initGLState();
    }
}

void VRMLCanvas::deleteModel() {
    model_.reset();
    failed_ = false;
}

void VRMLCanvas::advance(float dt) {
    // Comes before any loading, because requests for further files are made for the current
    // instance.
    takeCurrentInstanceFrom(instance);
    elapsed_ += dt;
    if (options.spinning) spin_ += dt * options.spinSpeed;

    // The order below matters: a drop clears the old world before a new one is loaded, and a model
    // loaded in this frame is advanced in it too.
    const FrameWork work = takeFrameWork();
    if (work.dropModel) deleteModel();
    if (work.showLoadingText) overlay_.setText(LOADING_TEXT, true);
    if (work.load) loadWorld(work.file, work.baseURL);
    if (model_) giveUpModelOnFailure([&] { model_->advance(dt); });
    overlay_.advance(dt);
    updatePointer(dt);
}

// A load waits for the frame after the banner, so that the banner is on the screen while it lasts.
VRMLCanvas::FrameWork VRMLCanvas::takeFrameWork() {
    const std::lock_guard lock(handoverLock_);
    FrameWork work;
    work.dropModel = std::exchange(handover_.dropModel, false);
    work.showLoadingText = std::exchange(handover_.showLoadingText, false);
    // setWorldFile raises both flags. The first frame finds the text due, so the right side is not
    // evaluated and loadPending stays set; the second frame finds no text and takes the load. A
    // text requested again in between puts the load off by another frame.
    work.load = !work.showLoadingText && std::exchange(handover_.loadPending, false);
    if (work.load) {
        // The copy moves to a place of its own, so the file exists while it is read without the
        // lock, and a newer world can be handed over meanwhile without replacing it.
        handover_.fileBeingLoaded = std::move(handover_.worldFile);
        work.file = handover_.fileBeingLoaded.name();
        work.baseURL = handover_.baseURL;
    }
    return work;
}

void VRMLCanvas::loadWorld(const IString& file, const IString& baseURL) {
    overlay_.hideText();
    tilt_ = wholeDegrees(tilt_);
    spin_ = wholeDegrees(spin_);
    elapsed_ = 0;
    deleteModel();
    // An empty name means that no copy could be made. It then ends like a file that could not be
    // read, with the error text.
    if (!file.empty()) giveUpModelOnFailure([&] { model_ = loadModel(file.c_str(), baseURL.c_str()); });
    {
        const std::lock_guard lock(handoverLock_);
        // The reader is done with the file, so its temporary copy is deleted now, whether or not
        // the load succeeded.
        handover_.fileBeingLoaded = {};
    }

    // Loading can leave another projection, matrix and state behind. The matrix is reset before
    // initGLState, which places the headlight through it.
    setPerspective(FIELD_OF_VIEW, aspect_, NEAR_PLANE_AFTER_LOAD, FAR_PLANE);
    glLoadIdentity();
    initGLState();
    // A model can exist and still be invalid. It is then deleted, and handled as if none had been
    // made.
    if (model_ && model_->isValid()) return presentModel(baseURL);
    deleteModel();
    failed_ = true;
}

void VRMLCanvas::presentModel(const IString& baseURL) {
    model_->setURL(baseURL.c_str());
    // Shows the last part of the URL, "room.wrl" for "worlds/room.wrl". Without a slash, rfind
    // gives npos, which wraps to 0 when 1 is added, so the whole URL is shown.
    overlay_.setText(baseURL.substr(baseURL.rfind('/') + 1), false);
    // A new model knows nothing of the canvas's angles, aspect or options, so all of them are
    // passed on before its first frame.
    model_->setRotation(tilt_, spin_);
    model_->setAspect(aspect_);
    model_->setActive(true);
    model_->setUseViewpoints(options.useViewpoints);
    model_->setViewDistance(options.viewDistance);
    model_->setNormalLength(options.normalLength);
    model_->setShowBounds(options.showBounds);
    model_->setTextures(options.textures);
    model_->setTransitionTime(TRANSITION_SECONDS);
    model_->setAnimation(options.animation);
}

void VRMLCanvas::paintGL() {
    if (model_) {
        // Without spinning the angles stay as presentModel set them, and the model is not turned
        // back to them in each frame.
        if (options.spinning) model_->setRotation(tilt_, spin_);
        giveUpModelOnFailure([&] {
            // Also restores the matrix when rendering throws, before the failure is dealt with.
            const SavedModelView saved;
            model_->render();
        });
    }
    // Tested anew instead of with an else, because rendering may just have ended the model; the
    // error and the emblem then appear in this same frame.
    if (!model_) {
        // Set again in each frame, which renews the text's five seconds, so the error stays until
        // the next load or drop.
        if (failed_) overlay_.setText(ERROR_TEXT, false);
        GLCanvas::clearGL();
        drawLogo();
    }
    overlay_.paint();
}

void VRMLCanvas::drawLogo() const {
    constexpr float DISTANCE = 35;
    const SavedModelView saved;
    // Moves the emblem away from the eye, well between the near and far planes.
    glTranslatef(0, 0, -DISTANCE);
    turnEmblem(elapsed_);
    drawSolidEmblem();
}

void VRMLCanvas::updatePointer(float dt) {
    constexpr float REFRESH_SECONDS = 0.25f;
    // The timer starts below zero, so the first frame checks at once.
    if (pointerTimer < 0) {
        pointerTimer = REFRESH_SECONDS;
        const IPoint position = WinQueryPointerPos();
        // Stores the new position and compares the old one in a single step. A pointer that has
        // not moved since the last check is left alone.
        if (std::exchange(lastPointerPosition, position) != position) refreshPointer();
    }
    pointerTimer -= dt;
}

}  // namespace pelorin
