#pragma once

#include <GL/gl.h>

#include <cstddef>

namespace pelorin {

// Sends convex polygons in immediate mode. Consecutive triangles share one glBegin, which looks the same as a
// GL_POLYGON each and costs half as much. While a batch lives, make only the calls that glBegin allows.
class PolygonBatch {
public:
    PolygonBatch() = default;
    ~PolygonBatch() { end(); }
    PolygonBatch(const PolygonBatch&) = delete;
    PolygonBatch& operator=(const PolygonBatch&) = delete;

    // Exactly so many vertices must follow.
    void beginPolygon(size_t cornerCount) {
        const bool isTriangle = cornerCount == 3;
        if (isTriangle && open_ == Open::TRIANGLES) return;
        end();
        glBegin(isTriangle ? GL_TRIANGLES : GL_POLYGON);
        open_ = isTriangle ? Open::TRIANGLES : Open::POLYGON;
    }

    void end() {
        if (open_ != Open::NOTHING) glEnd();
        open_ = Open::NOTHING;
    }

private:
    enum class Open { NOTHING, TRIANGLES, POLYGON } open_ = Open::NOTHING;
};

}  // namespace pelorin
