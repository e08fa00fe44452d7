#pragma once
// The emulated PC's display: a 640x480 16-colour graphics mode carrying an
// 80x30 grid of 8x16 character cells, and an 80x25 colour text mode.
//
// Units and invariants:
// - Screen pixels: (0,0) top left, x to the right, y downwards, 640x480.
// - The viewport is a screen rectangle, both corners included. It clips all
//   graphics and its top-left corner is the origin of the coordinates given
//   to graphics operations.
// - While a logical window is on, coordinates given to graphics operations are
//   logical (doubles) and map onto the viewport with round-half-to-even; the
//   `last point` is then kept both as a screen pixel and in logical form.
// - Text rows and columns count from 1. Printing writes whole 8x16 cells and
//   ignores the viewport and the logical window.
// - Pen strings move in screen pixels from the `last point` with a 1/256
//   pixel fraction per axis (see pen.cpp).
//
// Every failing operation reports through the ErrorTrap and then has no
// further effect.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/error_trap.hpp"
#include "screen/host.hpp"
#include "screen/palette.hpp"

namespace xword::screen {

inline constexpr int kScreenWidthPx = 640;
inline constexpr int kScreenHeightPx = 480;
inline constexpr int kTextColumns = 80;
inline constexpr int kGraphicsTextRows = 30;
inline constexpr int kTextModeRows = 25;
inline constexpr int kTextModeHeightPx = kTextModeRows * 16;

// Colour argument meaning "the foreground colour" (or "none" for fills and borders).
inline constexpr int kDefaultColour = -1;

enum class Mode { Graphics, Text };
enum class LineEnd { No, Yes };
enum class Shape { Line, Box, FilledBox };

struct Point {
    double x = 0;
    double y = 0;
};

struct Pixel {
    int x = 0;
    int y = 0;
    friend bool operator==(Pixel, Pixel) = default;
};

struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
    friend bool operator==(TextCell, TextCell) = default;
};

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
    void resetLogicalWindow() { windowOn_ = false; }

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
    int foregroundColour() const { return foreground_; }
    int currentDrawingColour() const { return drawingColour_; }
    Pixel lastPoint() const { return lastPoint_; }
    Point lastPointLogical() const { return lastLogical_; }
    int textRow() const { return textRow_; }
    int textColumn() const { return textColumn_; }
    int penScale() const { return penScale_; }
    int penAngle() const { return penAngle_; }
    Pixel viewportTopLeft() const { return {viewport_.x1, viewport_.y1}; }
    Pixel viewportBottomRight() const { return {viewport_.x2, viewport_.y2}; }

    // What the player sees.
    std::uint8_t pixel(int x, int y) const;
    TextCell textCell(int row, int column) const;
    std::span<const std::uint8_t> pixels() const { return pixels_; }
    // The picture to present; text mode is rendered into 640x400.
    Frame frame();
    // True when anything was drawn since the last call.
    bool takeChanged();

    // The screen pixel of a point given to a graphics operation.
    Pixel toPixel(Point point) const;

private:
    struct Rect {
        int x1 = 0, y1 = 0, x2 = kScreenWidthPx - 1, y2 = kScreenHeightPx - 1;
        bool contains(long long x, long long y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    };

    bool graphicsOnly();
    bool validColour(int colour, bool allowDefault) const;
    int resolveColour(int colour) const { return colour == kDefaultColour ? foreground_ : colour; }
    void moveToViewportCentre();
    void setLastPoint(Point point);
    void setLastPixel(long long x, long long y);
    Point toLogical(Pixel pixel) const;
    void resetPen();
    void recomputeWindowScale();

    void putPixel(long long x, long long y, int colour);
    void rasterLine(long long x0, long long y0, long long x1, long long y1, int colour);
    void fillRect(long long x0, long long y0, long long x1, long long y1, int colour);
    void floodFillPixels(Pixel seed, int paint, int border);

    void writeCharacter(std::uint8_t character);
    void lineEnd();
    void scrollText();

    // Pen strings (pen.cpp).
    friend class PenInterpreter;

    ErrorTrap& trap_;
    Mode mode_ = Mode::Graphics;
    std::array<std::uint8_t, kScreenWidthPx * kScreenHeightPx> pixels_{};
    std::array<TextCell, kTextColumns * kTextModeRows> cells_{};
    std::array<std::uint8_t, kScreenWidthPx * kTextModeHeightPx> textPixels_{};
    bool changed_ = true;

    Rect viewport_;
    bool viewportSet_ = false;
    bool windowOn_ = false;
    double windowX1_ = 0, windowY1_ = 0, windowX2_ = 0, windowY2_ = 0;
    double scaleX_ = 1, scaleY_ = 1;

    Pixel lastPoint_{320, 240};
    Point lastLogical_{320, 240};
    int foreground_ = 15;
    int drawingColour_ = 15;
    std::uint8_t textAttribute_ = 0x07;
    int textRow_ = 1;
    int textColumn_ = 1;

    // Pen state beyond the `last point`.
    int penFractionX_ = 128;
    int penFractionY_ = 128;
    int penScale_ = 4;
    int penAngle_ = 0;
    std::vector<const std::int16_t*> penVariables_;

    struct Span {
        int y, xLeft, xRight, direction;
    };
    std::vector<Span> fillStack_;
};

}  // namespace xword::screen
