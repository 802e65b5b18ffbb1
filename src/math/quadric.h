#pragma once

#include <GL/glu.h>

#include <memory>

namespace pelorin {

// The pieces of round solids, smooth and facing outwards. Each is centred on the origin and stands along the y axis.
class Quadric {
public:
    Quadric(GLenum drawStyle, bool withTexCoords);

    void drawSphere(float radius) const;
    // A top radius of 0 makes the side of a cone.
    void drawSide(float bottomRadius, float topRadius, float height) const;
    void drawBottom(float radius, float height) const;
    void drawTop(float radius, float height) const;

private:
    std::unique_ptr<GLUquadric, decltype(&gluDeleteQuadric)> quadric_{gluNewQuadric(), gluDeleteQuadric};
};

}  // namespace pelorin
