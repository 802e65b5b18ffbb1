/*
 * Draws line sets and point sets with lighting switched off for the length of the draw. Lines are
 * split into runs by a scan kept per set of fields, and each run becomes one strip; points go out
 * directly from their list. Both send their vertices through one function, which also feeds the
 * box while that is being accumulated.
 */
#include "render/geometry/lines_and_points.h"

#include "math/gl_state.h"

namespace pelorin {
namespace {

class [[nodiscard]] Unlit {
public:
    Unlit() { glDisable(GL_LIGHTING); }
    ~Unlit() { setEnabled(GL_LIGHTING, wasLit_); }
    Unlit(const Unlit&) = delete;
    Unlit& operator=(const Unlit&) = delete;

private:
    // Read before the constructor's body turns lighting off, so it holds the state to go back to.
    bool wasLit_ = glIsEnabled(GL_LIGHTING);
};

void sendPoint(const Float3& point) {
    glVertex3fv(point.data());
    if (currentWorldState->accumulateBox) accumulatePoint(point);
}

// An entry that names no point is passed over.
void drawPolylines(const IndexedRuns& lines, std::span<const Float3> points, const BoundValues<Float3>& colors) {
    size_t cornerNumber = 0;
    for (size_t line = 0; const IndexRun& run : lines.scan->runs) {
        sendColor(colors.ofFace(line++));
        const Primitive strip(GL_LINE_STRIP);
        for (size_t position = run.first; position < run.first + run.count; ++position) {
            sendColor(colors.ofCorner({position, cornerNumber++}));
            // The strip then joins the neighbours: with 5 points, 0 9 1 draws a line from 0 to 1.
            // The corner is counted all the same, which keeps later colours in step.
            if (const int32_t index = lines.coordIndex[position]; index < std::ssize(points)) sendPoint(points[index]);
        }
    }
}

}  // namespace

void IndexedLineSetProcess::draw(VRNode& node) {
    const VRMFVec3f* points = findPoints(node);
    if (!points || !currentWorldState->active) return;
    const auto& coordIndex = fieldOf<VRMFInt32>(node, "coordIndex");
    const auto& colorIndex = fieldOf<VRMFInt32>(node, "colorIndex");
    const auto* colorPerVertex = findField<VRSFBool>(node, "colorPerVertex");

    auto& state = dataOf(node).variants.find({&coordIndex, &colorIndex, colorPerVertex}, coordIndex.values().size());
    const IndexedRuns lines{coordIndex.values(), &state.scan.of(coordIndex)};
    const Unlit unlit;
    drawPolylines(lines, points->values(),
                  lines.bindColors(findColors(node), colorPerVertex, colorIndex, state.colorIndex));
}

void PointSetProcess::draw(VRNode& node) {
    const auto points = valuesOf(findPoints(node));
    const auto colors = valuesOf(findColors(node));
    // All or nothing: 3 colours for 4 points leave every point in the current colour.
    const bool hasColors = colors.size() >= points.size();

    // Declared before the primitive so that it is destroyed after it, as OpenGL allows no enabling
    // between glBegin and glEnd.
    const Unlit unlit;
    const Primitive dots(GL_POINTS);
    for (size_t i = 0; i < points.size(); ++i) {
        if (hasColors) glColor3fv(colors[i].data());
        sendPoint(points[i]);
    }
}

}  // namespace pelorin
