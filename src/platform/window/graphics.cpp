/*
 * Fills rectangles and draws pixel blocks, in a window through Xlib or on a printer's page in
 * memory. GpiBox turns the space's position, colour and translation into a rectangle, WinFillRect
 * looks up the colour, and the space's own fill does the drawing. Window drawing goes through
 * drawInWindow, which holds the desktop lock throughout, and topOf turns y around for the server.
 * A page keeps its bottom row first, so its y needs no turning.
 */
#include "platform/window/graphics.h"

#include <algorithm>
#include <cstdlib>

#include "platform/window/desktop.h"

namespace pelorin {
namespace {

// Red, green, blue. The position in the table is the colour's number, so the order matters:
// CLR_BLACK is 7.
constexpr std::array<TableColour, COLOUR_TABLE_SIZE> COLOUR_TABLE{{
    {255, 255, 255},
    {0, 0, 255},
    {255, 0, 0},
    {255, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 255, 0},
    {0, 0, 0},
    {128, 128, 128},
    {0, 0, 128},
    {128, 0, 0},
    {128, 0, 128},
    {0, 128, 0},
    {0, 128, 128},
    {128, 128, 0},
    {204, 204, 204},
}};

// Scales each channel to the bits of its mask. With a mask of 0xF800, a value of 128 gives 0x7C7C,
// and masking off the lower bits leaves 0x7800; 255 gives the whole mask.
uint32_t nativePixel(const XVisualInfo& visual, uint8_t red, uint8_t green, uint8_t blue) {
    const auto channel = [](uint8_t value, unsigned long mask) { return (mask * value / UINT8_MAX) & mask; };
    return channel(red, visual.red_mask) | channel(green, visual.green_mask) | channel(blue, visual.blue_mask);
}

// Does nothing for an unknown window or after the display is lost. The callback gets the held
// lock, and when it returns early the graphics context is still freed.
template <class Draw>
void drawInWindow(HWND window, Draw draw) {
    const LockedDesktop desktop;
    if (!desktop->find(window) || !desktop->isConnected()) return;
    GC context = XCreateGC(desktop->display, window, 0, nullptr);
    draw(desktop, context);
    XFreeGC(desktop->display, context);
}

}  // namespace

void WindowSpace::fill(const IRectangle& rect, const TableColour& rgb) {
    drawInWindow(window_, [&](const LockedDesktop& desktop, GC context) {
        XSetForeground(desktop->display, context, nativePixel(desktop->visual, rgb[0], rgb[1], rgb[2]));
        // In a window 100 high, a rectangle at y 10 with height 20 gets a top of 70.
        XFillRectangle(desktop->display, window_, context, rect.origin.x, desktop->topOf(rect, window_),
                       rect.size.width, rect.size.height);
    });
}

void PrinterPage::fill(const IRectangle& rect, const TableColour& rgb) {
    // Clips to the page, since the bytes are indexed unchecked. A rectangle at x -5 with width 10
    // fills columns 0 to 4; one wholly outside leaves the loops empty.
    const int right = std::min(rect.origin.x + rect.size.width, pixels_.size.width);
    const int top = std::min(rect.origin.y + rect.size.height, pixels_.size.height);
    for (int y = std::max(rect.origin.y, 0); y < top; ++y) {
        for (int x = std::max(rect.origin.x, 0); x < right; ++x) {
            std::copy(rgb.begin(), rgb.end(), &pixels_.bytes[pixels_.offsetOf(x, y)]);
        }
    }
}

WindowSpace WinBeginPaint(HWND window) {
    WinDefWindowProc(window, WM_PAINT, 0, 0);
    return WinGetPS(window);
}

void WinFillRect(PresentationSpace& space, const IRectangle& rect, int colour) {
    // A number outside the table draws nothing.
    if (colour >= 0 && colour < COLOUR_TABLE_SIZE) space.fill(rect, COLOUR_TABLE[colour]);
}

ModelTransform GpiQueryModelTransformMatrix(const PresentationSpace& space) {
    return space.transform;
}

void GpiSetModelTransformMatrix(PresentationSpace& space, const ModelTransform& transform) {
    space.transform = transform;
}

void GpiTranslate(ModelTransform& transform, IPoint offset) {
    transform.translation.x += offset.x;
    transform.translation.y += offset.y;
}

void GpiMove(PresentationSpace& space, IPoint position) {
    space.position = position;
}

void GpiSetColor(PresentationSpace& space, int colour) {
    space.colour = colour;
}

void GpiBox(PresentationSpace& space, IPoint corner) {
    const IPoint from = space.position, shift = space.transform.translation;
    const IPoint origin{std::min(from.x, corner.x) + shift.x, std::min(from.y, corner.y) + shift.y};
    // The 1 is there because both corners belong to the box: from (2, 3) to (5, 3) it is 4 wide
    // and 1 high. The corners may come in any order, and the current position stays where it was.
    WinFillRect(space, {origin, {std::abs(corner.x - from.x) + 1, std::abs(corner.y - from.y) + 1}}, space.colour);
}

void GpiDrawBits(const WindowSpace& space, const PixelBlock& pixels) {
    drawInWindow(space.window(), [&](const LockedDesktop& desktop, GC context) {
        const int width = pixels.size.width, height = pixels.size.height;
        std::vector<uint32_t> native;
        // The block starts with its bottom row, the image with its top one.
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width; ++x) {
                const uint8_t* bgr = &pixels.bytes[pixels.offsetOf(x, y)];
                native.push_back(nativePixel(desktop->visual, bgr[2], bgr[1], bgr[0]));
            }
        }
        constexpr int PIXEL_BITS = 32;
        XImage* image = XCreateImage(desktop->display, desktop->visual.visual, desktop->visual.depth, ZPixmap, 0,
                                     reinterpret_cast<char*>(native.data()), width, height, PIXEL_BITS, 0);
        if (!image) return;
        // The block's origin is (0, 0), so a block 200 high in a window 300 high starts 100 from
        // the top. One taller than the window gets a negative top and loses its upper rows.
        XPutImage(desktop->display, space.window(), context, image, 0, 0, 0,
                  desktop->topOf({{}, pixels.size}, space.window()), width, height);
        XFree(image);  // XDestroyImage would free the pixels too
    });
}

long GpiQueryPaletteInfo(const PresentationSpace& /*space*/) {
    return 0;
}

}  // namespace pelorin
