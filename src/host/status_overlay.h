#pragma once

#include <string_view>

#include "platform/runtime/strings.h"

namespace pelorin {

// The flat layer over a world: one line of text in the lower left corner, and a small emblem in the lower right one.
class StatusOverlay {
public:
    // A text stays for five seconds, or, when it scrolls, until it is replaced or hidden.
    void setText(std::string_view text, bool scrolling);
    void hideText() { textTime_ = 0; }
    void setSize(int width, int height);

    // While there is no text, the clock or else the frame rate may take its place.
    void setShowClock(bool show) { showClock_ = show; }
    void setShowFrameRate(bool show) { showFrameRate_ = show; }
    void setShowLogo(bool show) { showLogo_ = show; }

    void advance(float dt);
    void paint();

    // Only the lit dots, one pixel apart, in the current colour.
    static void drawGlyph(char character);

private:
    void drawStatusLine();
    void drawText(std::string_view text);
    void drawScrollingText(std::string_view text);
    void drawClock();
    void drawFrameRate();
    void drawLogo() const;
    static void drawCell(char character);
    static void drawGlyphGrid(char character);

    IString text_;
    int width_ = 240, height_ = 180;
    float textTime_ = 0;              // seconds for which the text is still shown
    float fpsTime_ = 0, frames_ = 0;  // the window over which the frame rate is counted
    // These two only grow; as floats they would come to a halt within a day.
    double runTime_ = 0, scroll_ = 0;
    bool showClock_ = true, showFrameRate_ = false, showLogo_ = true, scrolling_ = false;
};

}  // namespace pelorin
