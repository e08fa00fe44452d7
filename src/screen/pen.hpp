#pragma once
// Pen strings: the pen's own state, the variables a string may read, the
// canvas it draws on, and the interpreter (pen.cpp, which lists the commands).
//
// Units and invariants:
// - The pen moves in screen pixels from the canvas's `last point`, with a
//   fraction of 1/256 pixel per axis that only pen strings use: the pen is at
//   last point * 256 + fraction, the fraction 0..255. Every other move of the
//   last point puts the fraction back at the middle of its pixel.
// - The scale counts quarter pixels per unit of a move, 1..255; the angle is
//   in degrees, 0..360 (360 as given, a negative angle taken plus 360),
//   counter-clockwise on the screen.
// - A default-constructed PenState is the pen as the graphics mode starts it.
// - A variable reference is kVariableTag followed by the variable's index in
//   PenVariables, low byte first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/units.hpp"

namespace xword::screen {

inline constexpr int kFractionsPerPixel = 256;
inline constexpr int kHalfPixel = kFractionsPerPixel / 2;
// The scale at which a unit of a move is one pixel.
inline constexpr int kUnitScale = 4;
inline constexpr char kVariableTag = '\x7F';

class PenState {
public:
    int scale() const { return scale_; }
    int angle() const { return angle_; }
    void setScale(int scale) { scale_ = scale; }
    void setAngle(int degrees) { angle_ = degrees; }

    int fractionX() const { return fractionX_; }
    int fractionY() const { return fractionY_; }
    void setFraction(int x, int y)
    {
        fractionX_ = x;
        fractionY_ = y;
    }
    // Puts the pen at the middle of the last point's pixel.
    void centreFraction() { setFraction(kHalfPixel, kHalfPixel); }

private:
    int fractionX_ = kHalfPixel;
    int fractionY_ = kHalfPixel;
    int scale_ = kUnitScale;
    int angle_ = 0;
};

// The 16-bit variables that pen strings may read, by reference: a string
// holds the reference and reads the value whenever it runs.
class PenVariables {
public:
    // The three bytes that stand for the variable after an "="; the same
    // bytes every time for the same variable.
    std::string referenceTo(const std::int16_t& variable);
    // The variable of an index; null when no variable has it.
    const std::int16_t* find(std::size_t index) const;

private:
    std::vector<const std::int16_t*> variables_;
};

// What a pen string draws on: the graphics screen in whole screen pixels.
class PenCanvas {
public:
    virtual ~PenCanvas() = default;

    virtual Pixel lastPoint() const = 0;
    // Moves the last point to a screen pixel, pulled in if far off screen;
    // the fraction is the pen's own business.
    virtual void moveLastPoint(long long x, long long y) = 0;
    virtual int drawingColour() const = 0;
    virtual void setDrawingColour(int colour) = 0;
    // Draws a line of screen pixels, both ends included, clipped to the viewport.
    virtual void drawLine(long long x0, long long y0, long long x1, long long y1, int colour) = 0;
    // Flood-fills from a screen pixel up to the border colour and the viewport.
    virtual void paint(Pixel seed, int paint, int border) = 0;
};

// Runs a pen string on the canvas. False when a command fails; the commands
// before it have run, and the pen stays where they left it.
bool runPenString(std::string_view commands, PenState& pen, const PenVariables& variables, PenCanvas& canvas);

}  // namespace xword::screen
