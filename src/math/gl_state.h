// Small helpers over OpenGL's state that everything that draws shares.
#pragma once

#include <GL/gl.h>

#include "math/angles.h"
#include "math/gl_matrix.h"

namespace pelorin {

inline GLMatrix currentModelView() {
    GLMatrix matrix;
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix.m.data());
    return matrix;
}

inline void translateBy(const GLVector& offset) {
    glTranslatef(offset.x, offset.y, offset.z);
}

inline void scaleBy(const GLVector& factors) {
    glScalef(factors.x, factors.y, factors.z);
}

// The rotation is an axis and an angle in radians.
inline void rotateBy(const Float4& rotation) {
    glRotatef(toDegrees(rotation[3]), rotation[0], rotation[1], rotation[2]);
}

inline void setEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

// Puts the model-view matrix back at the end of the scope; the matrix mode must then be GL_MODELVIEW. Worlds nest
// deeper than OpenGL's matrix stack, so the matrix is kept here.
class [[nodiscard]] SavedModelView {
public:
    SavedModelView() = default;
    ~SavedModelView() { glLoadMatrixf(matrix_.m.data()); }
    SavedModelView(const SavedModelView&) = delete;
    SavedModelView& operator=(const SavedModelView&) = delete;

private:
    GLMatrix matrix_ = currentModelView();
};

// Puts attribute groups back at the end of the scope. Not for recursion: OpenGL's attribute stack is shallow.
class [[nodiscard]] SavedAttributes {
public:
    explicit SavedAttributes(GLbitfield groups = GL_ALL_ATTRIB_BITS) { glPushAttrib(groups); }
    ~SavedAttributes() { glPopAttrib(); }
    SavedAttributes(const SavedAttributes&) = delete;
    SavedAttributes& operator=(const SavedAttributes&) = delete;
};

// glBegin now, glEnd at the end of the scope.
class [[nodiscard]] Primitive {
public:
    explicit Primitive(GLenum mode) { glBegin(mode); }
    ~Primitive() { glEnd(); }
    Primitive(const Primitive&) = delete;
    Primitive& operator=(const Primitive&) = delete;
};

}  // namespace pelorin
