// Plain drawing, in a window or on a printer's page.
#pragma once

#include <array>

#include "platform/window/windows.h"

namespace pelorin {

// Colours are indices into the default colour table.
inline constexpr int CLR_BLACK = 7, COLOUR_TABLE_SIZE = 16;
using TableColour = std::array<uint8_t, 3>;

// The model transform. Nothing here scales or turns.
struct ModelTransform {
    IPoint translation;
};

// Somewhere to draw, with a current position, colour and transform.
class PresentationSpace {
public:
    virtual ~PresentationSpace() = default;
    virtual void fill(const IRectangle& rect, const TableColour& rgb) = 0;

    IPoint position;
    int colour = CLR_BLACK;
    ModelTransform transform;
};

class WindowSpace : public PresentationSpace {
public:
    explicit WindowSpace(HWND window) : window_(window) {}

    void fill(const IRectangle& rect, const TableColour& rgb) override;
    HWND window() const { return window_; }

private:
    HWND window_;
};

// The printer: a white page in memory, red first in each pixel.
class PrinterPage : public PresentationSpace {
public:
    explicit PrinterPage(ISize size) : pixels_(size, UINT8_MAX) {}

    void fill(const IRectangle& rect, const TableColour& rgb) override;
    const PixelBlock& pixels() const { return pixels_; }

private:
    PixelBlock pixels_;
};

// The space needs no releasing.
inline WindowSpace WinGetPS(HWND window) {
    return WindowSpace(window);
}

// The window counts as painted from here on.
WindowSpace WinBeginPaint(HWND window);

void WinFillRect(PresentationSpace& space, const IRectangle& rect, int colour);

ModelTransform GpiQueryModelTransformMatrix(const PresentationSpace& space);
void GpiSetModelTransformMatrix(PresentationSpace& space, const ModelTransform& transform);
// Adds to the translation.
void GpiTranslate(ModelTransform& transform, IPoint offset);

void GpiMove(PresentationSpace& space, IPoint position);
void GpiSetColor(PresentationSpace& space, int colour);
// Outlines and fills the box from the current position to the corner, both included.
void GpiBox(PresentationSpace& space, IPoint corner);
// Draws pixels, blue first, from the window's lower left corner.
void GpiDrawBits(const WindowSpace& space, const PixelBlock& pixels);

// The number of entries in the palette: 0, since all windows are in true colour.
long GpiQueryPaletteInfo(const PresentationSpace& space);

}  // namespace pelorin
