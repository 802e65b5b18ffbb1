/*
 * Draws a grid of heights as triangle strips and fills in what the node leaves out. The fields are
 * gathered, the dimensions are cut to what the heights can fill, and colours, normals and texture
 * coordinates are checked against the number of points or cells. Normals and texture coordinates
 * that fall short are computed and kept in the node's data, under the fields they depend on;
 * colours that fall short are dropped. Then the strips are sent, and the points are measured if a
 * box is being accumulated.
 */
#include "render/geometry/elevation_grid.h"

#include <iostream>

#include "math/gl_state.h"
#include "render/geometry/vertex_data.h"

namespace pelorin {
namespace {

// A cell whose normal comes out shorter than this, squared, has no area, and faces up.
constexpr float SHORTEST_CELL_NORMAL_SQUARED = 0.5f;

// node must stay the first member, because the initializers of the others read it, and members are
// initialized in the order of their declaration. Those held by pointer may be missing and are
// checked before use.
struct GridFields {
    VRNode& node;
    const VRMFColor* colors = findColors(node);
    const VRMFVec3f* normals = findNormals(node);
    const VRMFVec2f* texCoords = findTexCoords(node);
    const VRSFBool* colorPerVertex = findField<VRSFBool>(node, "colorPerVertex");
    const VRMFFloat& height = fieldOf<VRMFFloat>(node, "height");
    const VRSFBool& ccw = fieldOf<VRSFBool>(node, "ccw");
    const VRSFBool& normalPerVertex = fieldOf<VRSFBool>(node, "normalPerVertex");
    const VRSFBool& solid = fieldOf<VRSFBool>(node, "solid");
    const VRSFInt32& xDimension = fieldOf<VRSFInt32>(node, "xDimension");
    const VRSFFloat& xSpacing = fieldOf<VRSFFloat>(node, "xSpacing");
    const VRSFInt32& zDimension = fieldOf<VRSFInt32>(node, "zDimension");
    const VRSFFloat& zSpacing = fieldOf<VRSFFloat>(node, "zSpacing");
};

// Points and cells are numbered row by row; x counts the columns and z the rows.
struct Grid {
    // Only a view of the field's values, so a Grid must not outlive them.
    std::span<const float> heights;
    size_t columns, rows;
    float xSpacing, zSpacing;

    size_t pointCount() const { return columns * rows; }
    // The test for 0 comes first because the sizes are unsigned, and 0 - 1 would wrap to a huge
    // number. A grid of 4 columns and 3 rows has 12 points and 6 cells; a single row or column has
    // none.
    size_t cellCount() const { return pointCount() == 0 ? 0 : (columns - 1) * (rows - 1); }
    size_t valuesNeeded(bool perVertex) const { return perVertex ? pointCount() : cellCount(); }

    GLVector point(size_t x, size_t z) const {
        const size_t number = z * columns + x;
        // A missing height counts as 0, which lets a grid be drawn that is a few heights short.
        const float height = number < heights.size() ? heights[number] : 0;
        return {static_cast<float>(x) * xSpacing, height, static_cast<float>(z) * zSpacing};
    }

    // Calls visit(x, z).
    template <class Visit>
    void forEachPoint(Visit visit) const {
        for (size_t z = 0; z < rows; ++z) {
            for (size_t x = 0; x < columns; ++x) visit(x, z);
        }
    }
};

Grid checkDimensions(const GridFields& fields) {
    const auto heights = fields.height.values();
    // Two negative dimensions ask for heights too, though they make no cell.
    const int64_t asked = int64_t{fields.xDimension.value} * fields.zDimension.value;
    // Only a message: the grid is still drawn, as far as the limits below allow.
    if (asked > std::ssize(heights)) std::cerr << "We don't have enough heights" << std::endl;

    const uint64_t columns = std::max(fields.xDimension.value, 0);
    // Without columns there are no rows either, so a large zDimension is not walked through for
    // nothing.
    uint64_t rows = columns == 0 ? 0 : std::max(fields.zDimension.value, 0);
    // A small shortage is left for point() to fill with 0. Beyond it only the full rows are kept,
    // so 10 heights in 4 columns would give 2 rows. This also bounds the memory that a file can
    // ask for by its dimensions alone.
    if (columns * rows > heights.size() + MAX_MISSING_HEIGHTS) rows = heights.size() / columns;
    return {heights, columns, rows, fields.xSpacing.value, fields.zSpacing.value};
}

// For each point the mean direction of the cells round it, whatever the crease angle.
std::vector<Float3> smoothGridNormals(const Grid& grid, bool ccw) {
    std::vector<Float3> normals(grid.pointCount());
    grid.forEachPoint([&](size_t x, size_t z) {
        // Each cell is handled at its first point, and the last column and the last row begin no
        // cell.
        if (x + 1 == grid.columns || z + 1 == grid.rows) return;
        const GLVector here = grid.point(x, z), nextRow = grid.point(x, z + 1), nextColumn = grid.point(x + 1, z);
        // Three corners stand for the whole cell. Exchanging two of them turns the normal round
        // for a clockwise grid.
        GLVector normal = ccw ? triangleNormal(nextColumn, here, nextRow) : triangleNormal(nextRow, here, nextColumn);
        if (normal.lengthSquared() < SHORTEST_CELL_NORMAL_SQUARED) normal = UP_NORMAL;

        const size_t first = z * grid.columns + x;
        // The normal is added to all four corners of the cell, so an inner point gathers four
        // cells, one on an edge two and one at a corner of the grid one. No count is kept, as the
        // sums are brought to unit length afterwards.
        for (const size_t corner : {first, first + 1, first + grid.columns, first + grid.columns + 1}) {
            normals[corner] = (normal + normals[corner]).xyz();
        }
    });
    for (Float3& normal : normals) normal = unitOrZero(normal).xyz();
    return normals;
}

std::vector<Float2> spreadTexture(const Grid& grid) {
    const auto fraction = [](size_t i, size_t count) {
        // Five columns get 0, 0.25, 0.5, 0.75 and 1. The minimum of 1 keeps a single row or column
        // from dividing 0 by 0.
        return static_cast<float>(i) / static_cast<float>(std::max<size_t>(count - 1, 1));
    };
    std::vector<Float2> texCoords;
    texCoords.reserve(grid.pointCount());
    grid.forEachPoint([&](size_t x, size_t z) {
        texCoords.push_back({fraction(x, grid.columns), fraction(z, grid.rows)});
    });
    return texCoords;
}

// Gives the node's own colours or none at all; nothing is made up for those that are missing.
BoundValues<Float3> checkColors(const GridFields& fields, const Grid& grid) {
    if (!fields.colors || !fields.colorPerVertex) return {};
    const bool perVertex = fields.colorPerVertex->value;
    if (fields.colors->values().size() < grid.valuesNeeded(perVertex)) return {};
    return {fields.colors->values(), perVertex};
}

BoundValues<Float3> checkNormals(const GridFields& fields, const Grid& grid, NormalOverlay& normals) {
    if (normals.over(fields.normals).size() < grid.valuesNeeded(normals.isPerVertex(fields.normalPerVertex))) {
        // A world that is not active gets zero vectors.
        const bool active = currentWorldState->active;
        normals.replace(fields.normals,
                        active ? smoothGridNormals(grid, fields.ccw.value) : std::vector<Float3>(grid.pointCount()));
        // Computed normals are one for each point, whatever the node's normalPerVertex says. The
        // zero vectors are taken as one for each cell, and there are enough, since a grid never
        // has more cells than points.
        normals.setPerVertex(fields.normalPerVertex, active);
    }
    return {normals.over(fields.normals), normals.isPerVertex(fields.normalPerVertex)};
}

BoundValues<Float2> checkTexCoords(const GridFields& fields, const Grid& grid, Overlay<VRMFVec2f>& texCoords) {
    // Relies on Shape rendering the appearance before the geometry, so that GL_TEXTURE_2D already
    // tells whether this shape has a texture.
    if (!currentWorldState->textures || !glIsEnabled(GL_TEXTURE_2D)) return {};
    if (texCoords.over(fields.texCoords).size() < grid.pointCount())
        texCoords.replace(fields.texCoords, spreadTexture(grid));
    return {texCoords.over(fields.texCoords), true};
}

struct GridDrawing {
    const Grid& grid;
    BoundValues<Float3> colors, normals;
    BoundValues<Float2> texCoords;

    // Unless the cells have values of their own, the strips of a row join into one with the same triangles.
    void drawCells() const {
        if (grid.cellCount() == 0) return;
        const size_t cellsPerRow = grid.columns - 1;
        // Cell 0 answers for the whole grid, since values go either with all cells or with all
        // points. With 4 columns and 3 rows this makes 2 strips of 3 cells, or 6 strips of one.
        const size_t cellsPerStrip = colors.ofFace(0) || normals.ofFace(0) ? 1 : cellsPerRow;
        for (size_t z = 0; z + 1 < grid.rows; ++z) {
            for (size_t x = 0; x < cellsPerRow; x += cellsPerStrip) drawStrip(x, z, cellsPerStrip);
        }
    }

    void drawStrip(size_t firstX, size_t z, size_t cellCount) const {
        const Primitive strip(GL_TRIANGLE_STRIP);
        // A row has one cell fewer than it has points: with 4 columns, the cell at x 2 in row 1 is
        // number 5.
        const size_t cell = z * (grid.columns - 1) + firstX;
        sendColor(colors.ofFace(cell));
        sendNormal(normals.ofFace(cell));
        // The last x is included, for the far edge of the last cell. Three cells take 8 points,
        // which make 6 triangles.
        for (size_t x = firstX; x <= firstX + cellCount; ++x) {
            sendPoint(x, z);
            sendPoint(x, z + 1);
        }
    }

    void sendPoint(size_t x, size_t z) const {
        const size_t number = z * grid.columns + x;
        // The grid has no index lists, so a point and its values share one number.
        const Corner corner{number, number};
        // All the values must go before glVertex3fv, which takes those that are current when it is
        // called.
        sendTexCoord(texCoords.ofCorner(corner));
        sendColor(colors.ofCorner(corner));
        sendNormal(normals.ofCorner(corner));
        glVertex3fv(grid.point(x, z).data());
    }
};

}  // namespace

void ElevationGridProcess::draw(VRNode& node) {
    const GridFields fields{node};
    const Grid grid = checkDimensions(fields);
    // The key names the fields from which normals and texture coordinates are computed or
    // replaced. Whatever else comes to influence them must be added here, or a stale result would
    // be used. Colours are absent because none are computed.
    auto& state = dataOf(node).variants.find(
        {&fields.height, fields.normals, fields.texCoords, &fields.ccw, &fields.normalPerVertex, &fields.xDimension,
         &fields.xSpacing, &fields.zDimension, &fields.zSpacing},
        grid.pointCount());

    GridDrawing drawing{grid, checkColors(fields, grid), checkNormals(fields, grid, state.normals),
                        checkTexCoords(fields, grid, state.texCoords)};
    const ColorMaterial colorMaterial{static_cast<bool>(drawing.colors)};
    // A texture takes the place of the colours. They are dropped only after ColorMaterial has been
    // told whether there are any, so the order of these two lines matters.
    if (drawing.texCoords) drawing.colors = {};
    setFacing(fields.ccw.value, fields.solid.value);
    drawing.drawCells();

    if (!currentWorldState->accumulateBox) return;
    // Every point counts, even in a grid of one row or column, which draws nothing.
    grid.forEachPoint([&](size_t x, size_t z) { accumulatePoint(grid.point(x, z)); });
}

}  // namespace pelorin
