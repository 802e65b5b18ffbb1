/*
 * Drives a canvas that draws on its own thread and checks its life from the first paint to the end
 * of that thread: time steps, hiding and showing, resizing, stopping and a crash. RecordingCanvas
 * notes its calls under a mutex, and the tests read copies of that record while they dispatch
 * window messages. Time stands still unless a test moves the clock, and a test that must change
 * something between two frames holds the GL lock meanwhile.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <mutex>
#include <set>
#include <thread>

#include "host/gl_canvas.h"
#include "host/gl_context.h"
#include "platform/runtime/clock.h"
#include "support/display.h"

namespace pelorin::test {
namespace {

// Sets each canvas's clock, so that the time between frames is the test's to choose.
class Clock : public FrameMonitor {
public:
    void frameDrawn(HWND /*window*/) override {}
    uint32_t millisecondCount() override { return now; }

    // Atomic, because the canvas's thread reads it while the test's thread changes it.
    std::atomic<uint32_t> now = 1000;
};

// A canvas that keeps a record of what its thread does.
class RecordingCanvas : public GLCanvas {
public:
    RecordingCanvas(const IWindow& parent, double maxStep)
        : GLCanvas(1, &parent, &parent, {{0, 0}, {80, 60}}, true, true), maxStep_(maxStep) {}
    // The thread must end here, while the overrides and the record still exist; in the base's
    // destructor both would be gone already.
    ~RecordingCanvas() override { finish(); }

    struct Record {
        int frames = 0, sessions = 0, cleanups = 0;
        std::vector<float> steps;
        std::vector<ISize> resizes;
        std::set<std::thread::id> threads;
        bool oldListSurvived = false;
        std::vector<double> projection;
    };

    Record record() const {
        const std::lock_guard lock(lock_);
        return record_;
    }

    std::atomic<int> blockFrameMilliseconds = 0;
    std::atomic<bool> faultInFrame = false;

private:
    void initGL() override {
        const std::lock_guard lock(lock_);
        ++record_.sessions;
        // Asked before a new list is made, which might be given the old one's number. An old list
        // that still exists would mean that the context outlived the hiding.
        if (list_ && glIsList(list_)) record_.oldListSurvived = true;
        list_ = glGenLists(1);
        glNewList(list_, GL_COMPILE);
        glEndList();
    }
    void resizeGL(int cx, int cy) override {
        GLCanvas::resizeGL(cx, cy);
        std::array<double, 16> matrix{};
        glGetDoublev(GL_PROJECTION_MATRIX, matrix.data());
        const std::lock_guard lock(lock_);
        record_.resizes.push_back({cx, cy});
        record_.projection.assign(matrix.begin(), matrix.end());
    }
    void advance(float dt) override {
        const std::lock_guard lock(lock_);
        record_.steps.push_back(dt);
    }
    void paintGL() override {
        // This and the fault come before the lock, so that record() still answers during a long
        // frame. The exchange makes only one frame block.
        if (const int block = blockFrameMilliseconds.exchange(0)) sleepMilliseconds(block);
        if (faultInFrame) std::raise(SIGSEGV);
        const std::lock_guard lock(lock_);
        ++record_.frames;
        record_.threads.insert(std::this_thread::get_id());
    }
    void cleanupGL() override {
        const std::lock_guard lock(lock_);
        ++record_.cleanups;
    }
    double maxTimeStep() const override { return maxStep_; }

    const double maxStep_;
    mutable std::mutex lock_;
    Record record_;
    GLuint list_ = 0;
};

class CanvasTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        usePrivateDisplay();
        if (!WinInitialize()) throw std::runtime_error("no display");
        initGLLock();
    }

    CanvasTest() { setFrameMonitor(&clock_); }
    ~CanvasTest() override { setFrameMonitor(nullptr); }

    // Only sets the windows up: the thread begins with the first paint, so a test has to dispatch
    // messages, as framesPass() does, before it sees a frame.
    RecordingCanvas& makeCanvas(double maxStep = 10.0) {
        canvas_.emplace(frame_, maxStep);
        frame_.setClient(*canvas_);
        frame_.show();
        canvas_->show();
        return *canvas_;
    }

    // Dispatches messages until the condition holds, for at most ten seconds.
    bool waitFor(const std::function<bool()>& condition) const {
        // This is the runtime's clock; the test's own stands still and would let no time run out.
        const uint32_t start = millisecondCount();
        while (!condition()) {
            if (millisecondCount() - start > 10000) return false;
            dispatchMessages();
            sleepMilliseconds(2);
        }
        return true;
    }

    bool framesPass(int count) const {
        // With 7 frames on record and a count of 2 this waits for 9: the eighth may have begun
        // before the call, the ninth begins after it.
        const int target = canvas_->record().frames + count;
        return waitFor([&] { return canvas_->record().frames >= target; });
    }

    // Members go in reverse order: the canvas with its thread first, then its parent window, and
    // the clock last.
    Clock clock_;
    IFrameWindow frame_{"Canvas", 0, {80, 60}};
    std::optional<RecordingCanvas> canvas_;
};

struct StepCase {
    const char* what;
    double maxStep;
    uint32_t gap;  // milliseconds between the starts of two frames
    float expected;
};

class TimeStepTest : public CanvasTest, public testing::WithParamInterface<StepCase> {};

TEST_P(TimeStepTest, PassesTheTimeBetweenFramesClampedToTheLongestStep) {
    RecordingCanvas& canvas = makeCanvas(GetParam().maxStep);
    ASSERT_TRUE(framesPass(2));
    {
        const IResourceLock between(glLock());
        clock_.now += GetParam().gap;
    }
    ASSERT_TRUE(framesPass(2));
    const auto steps = canvas.record().steps;
    // A gap of 3000 ms gives a step of 3 under a limit of 10, but 1 under a limit of 1. The clock
    // moves once, so one step differs from zero.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), GetParam().expected), 1);
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](float step) { return step != 0; }), 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, TimeStepTest,
                         testing::Values(StepCase{"ThreeSecondsForTheBase", 10.0, 3000, 3.0f},
                                         StepCase{"OneSecondAtMost", 1.0, 3000, 1.0f},
                                         StepCase{"AcrossTheWrapAround", 10.0, 0u - 1000u + 1250u, 0.25f}),
                         [](const auto& test) { return test.param.what; });

TEST_F(CanvasTest, HidingEndsTheDrawingPeriodAndShowingBeginsAnotherOnTheSameThread) {
    RecordingCanvas& canvas = makeCanvas();
    ASSERT_TRUE(framesPass(2));
    frame_.hide();
    ASSERT_TRUE(waitFor([&] { return canvas.record().cleanups == 1; }));
    const int frames = canvas.record().frames;
    sleepMilliseconds(200);
    dispatchMessages();
    EXPECT_EQ(canvas.record().frames, frames);

    {
        const IResourceLock hidden(glLock());  // the time while hidden is not passed on
        clock_.now += 5000;
    }
    frame_.show();
    ASSERT_TRUE(framesPass(2));
    const auto record = canvas.record();
    EXPECT_EQ(record.sessions, 2);
    EXPECT_FALSE(record.oldListSurvived);
    EXPECT_EQ(record.threads.size(), 1u);
    // A step of 5 here would mean that the new period still counted from the last frame before the
    // hiding.
    EXPECT_EQ(std::count_if(record.steps.begin(), record.steps.end(), [](float step) { return step != 0; }), 0);
    EXPECT_GE(record.resizes.size(), 2u);  // a new period sizes again
}

TEST_F(CanvasTest, AppliesResizesOnceAtTheNextFrameWithTheLatestSizeAndDividesByNoZeroHeight) {
    RecordingCanvas& canvas = makeCanvas();
    ASSERT_TRUE(framesPass(2));
    size_t before = 0;
    {
        // With the lock held, no frame falls between the two calls, so the thread sees only the
        // second size.
        const IResourceLock between(glLock());
        before = canvas.record().resizes.size();
        canvas.setSize({50, 50});
        canvas.setSize({100, 0});
    }
    ASSERT_TRUE(framesPass(2));
    const auto record = canvas.record();
    ASSERT_EQ(record.resizes.size(), before + 1);
    EXPECT_EQ(record.resizes.back(), (ISize{100, 0}));
    for (const double element : record.projection) EXPECT_TRUE(std::isfinite(element));
    // Element 0 is the horizontal scale, which has to stay positive at a height of zero.
    EXPECT_GT(record.projection[0], 0);
}

TEST_F(CanvasTest, AStopBeforeTheThreadBeginsKeepsItFromEverDrawing) {
    canvas_.emplace(frame_, 10.0);
    EXPECT_TRUE(canvas_->stop(false));
    frame_.setClient(*canvas_);
    frame_.show();
    canvas_->show();
    for (int pass = 0; pass < 50; ++pass) {
        dispatchMessages();
        sleepMilliseconds(2);
    }
    EXPECT_EQ(canvas_->record().frames, 0);
}

TEST_F(CanvasTest, AStopRightAfterTheFirstPaintEndsTheThread) {
    // Round 0 dispatches nothing and round 9 nine times, which spreads the stops over the moments
    // around the first paint.
    for (int round = 0; round < 10; ++round) {
        makeCanvas();
        for (int pass = 0; pass < round; ++pass) {  // the first paint comes with one of these
            dispatchMessages();
            sleepMilliseconds(1);
        }
        EXPECT_TRUE(canvas_->stop(true));
        canvas_.reset();
    }
}

// The thread is busy for longer than a stop waits; the canvas must outlast it all the same.
TEST_F(CanvasTest, AThreadThatOutlastsTheStopIsWaitedForBeforeTheCanvasGoes) {
    RecordingCanvas& canvas = makeCanvas();
    ASSERT_TRUE(framesPass(1));
    canvas.blockFrameMilliseconds = 5600;
    // Gives the thread time to enter the long frame, so that the stop meets it there.
    sleepMilliseconds(300);
    EXPECT_FALSE(canvas.stop(true));
    canvas_.reset();  // the frame in progress ends, and records itself, before this returns
}

TEST_F(CanvasTest, AnAccessViolationInAFrameIsReportedBeforeTheProcessEnds) {
    // Runs the child from a fresh start of the program; a plain fork would copy a process without
    // its other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            RecordingCanvas& canvas = makeCanvas();
            canvas.faultInFrame = true;
            waitFor([] { return false; });
        },
        "gl XCPT_ACCESS_VIOLATION : \n< [0-9]+ >\n< [0-9]+ >\n");
}

}  // namespace
}  // namespace pelorin::test
