#pragma once
// The emulated PC's display: a 640x480 16-colour graphics mode carrying an
// 80x30 grid of 8x16 character cells, and an 80x25 colour text mode.
//
// The display is what the game calls. It checks the arguments, reports a bad
// one through the ErrorTrap (the operation then has no further effect), and
// says which of its pieces does what, and in which order:
// - Framebuffer (framebuffer.hpp): the graphics mode's 640x480 colour indexes;
// - GraphicsState (graphics.hpp): viewport, logical window, last point and
//   drawing colour;
// - TextScreen (text.hpp): the character cells of both modes, the text cursor
//   and colours, and the text mode's picture;
// - PenState and PenVariables (pen.hpp): the pen strings' own state, read
//   and changed by the pen-string interpreter through a PenCanvas;
// - FloodFill (fill.hpp): the fill of the graphics statements and pen strings.
//
// The units (screen pixels, logical coordinates, rows and columns from 1) are
// those of units.hpp. Each piece is constructed in its start state, and
// selecting the graphics mode puts the picture, the graphics state, the pen
// and the text cursor and colours back into it; the text mode's cells and the
// pen variables stay.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screen/error_trap.hpp"
#include "screen/fill.hpp"
#include "screen/framebuffer.hpp"
#include "screen/graphics.hpp"
#include "screen/host.hpp"
#include "screen/palette.hpp"
#include "screen/pen.hpp"
#include "screen/text.hpp"
#include "screen/units.hpp"

namespace xword::screen {

enum class LineEnd { No, Yes };
enum class Shape { Line, Box, FilledBox };

class Display {
public:
    explicit Display(ErrorTrap& trap);

    // Modes.
    void selectGraphicsMode();
    void selectTextMode();
    Mode mode() const { return mode_; }

    // Viewport and logical window.
    bool setViewport(int x1, int y1, int x2, int y2, int fill = kDefaultColour, int border = kDefaultColour);
    bool resetViewport();
    bool setLogicalWindow(double x1, double y1, double x2, double y2);
    void resetLogicalWindow() { graphics_.resetLogicalWindow(); }

    // Drawing. Points are logical coordinates while a window is on, otherwise
    // pixels relative to the viewport origin.
    bool plotPoint(Point point, int colour = kDefaultColour);
    bool drawLine(Point from, Point to, int colour = kDefaultColour, Shape shape = Shape::Line);
    // A line or box whose first point is the `last point` plus an offset.
    bool drawLineFromLastPoint(Point offset, Point to, int colour = kDefaultColour, Shape shape = Shape::Line);
    bool floodFill(Point seed, int paint, int border = kDefaultColour);
    bool floodFillFromLastPoint(Point offset, int paint, int border = kDefaultColour);
    bool clearViewport();
    void clearScreen();

    // Runs a pen string (pen.cpp).
    bool drawPen(std::string_view commands);
    // Makes a 16-bit variable readable from pen strings; returns the three
    // bytes that stand for it after an "=".
    std::string penVariableReference(const std::int16_t& variable);

    // Text.
    bool setColour(int foreground);
    bool setColours(int foreground, int background);  // text mode only
    bool setTextPosition(int row, int column);
    bool print(std::string_view text, LineEnd end = LineEnd::No);
    bool printNumber(int value, LineEnd end = LineEnd::No);
    bool printNumberTwoColumns(int value);
    bool printBlanks(int count);

    // State, for the game's own bookkeeping and for tests.
    int foregroundColour() const { return text_.foreground(); }
    int currentDrawingColour() const { return graphics_.drawingColour(); }
    Pixel lastPoint() const { return graphics_.lastPoint(); }
    Point lastPointLogical() const { return graphics_.lastPointLogical(); }
    int textRow() const { return text_.row(); }
    int textColumn() const { return text_.column(); }
    int penScale() const { return pen_.scale(); }
    int penAngle() const { return pen_.angle(); }
    Pixel viewportTopLeft() const { return {graphics_.viewport().x1, graphics_.viewport().y1}; }
    Pixel viewportBottomRight() const { return {graphics_.viewport().x2, graphics_.viewport().y2}; }

    // What the player sees.
    std::uint8_t pixel(int x, int y) const { return framebuffer_.pixel(x, y); }
    TextCell textCell(int row, int column) const { return text_.cell(row, column); }
    std::span<const std::uint8_t> pixels() const { return framebuffer_.pixels(); }
    // The picture to present when anything was drawn since the last call,
    // with the rectangles that changed since then; text mode is rendered
    // into 640x400.
    std::optional<Frame> takeChangedFrame();

    // The screen pixel of a point given to a graphics operation.
    Pixel toPixel(Point point) const { return graphics_.toPixel(point); }

private:
    // True in the graphics mode; otherwise reports an illegal function call.
    bool graphicsOnly();
    // The ink of a colour argument: the foreground for kDefaultColour.
    int inkOf(int colour) const { return colour == kDefaultColour ? text_.foreground() : colour; }
    // Moves the last point to a point given to a graphics operation.
    void moveLastPoint(Point point);
    // Moves the last point to a screen pixel and starts the pen afresh there.
    void restartPenAt(Pixel pixel);

    ErrorTrap& trap_;
    Mode mode_ = Mode::Graphics;
    Framebuffer framebuffer_;
    GraphicsState graphics_;
    TextScreen text_;
    PenState pen_;
    PenVariables penVariables_;
    FloodFill fill_;
};

}  // namespace xword::screen
