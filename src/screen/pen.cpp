// The pen-string interpreter: one reader and one dispatch loop.
//
// A pen string moves a pen over the graphics screen in screen pixels, from the
// `last point`. Commands (either case; blanks and tabs ignored everywhere):
//   U D L R E F G H [n]   move by n (default 1) in one of eight directions
//   B, N                  prefixes: move without drawing / draw and return
//   C n                   pen colour (above 15 taken as 15)
//   P n,m                 flood fill with colour n bounded by colour m
//   S n                   scale, 1..255 quarter pixels per unit
//   TA n                  angle, -360..360 degrees
// A number is an optional sign and digits, optionally followed by ";", or "="
// and a three-byte reference to a 16-bit variable (PenVariables).
// A failing command stops the string; the commands before it have run.

#include "screen/number.hpp"
#include "screen/pen.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace xword::screen {

namespace {

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

long long floorDiv256(long long value)
{
    return value >= 0 ? value / 256 : -((-value + 255) / 256);
}

class PenInterpreter {
public:
    PenInterpreter(std::string_view commands, PenState& pen, const PenVariables& variables, PenCanvas& canvas)
        : text_(commands)
        , pen_(pen)
        , variables_(variables)
        , canvas_(canvas)
        , x256_(static_cast<long long>(canvas.lastPoint().x) * kFractionsPerPixel + pen.fractionX())
        , y256_(static_cast<long long>(canvas.lastPoint().y) * kFractionsPerPixel + pen.fractionY())
    {
    }

    // Runs the commands up to the end or the first that fails; false then.
    bool run()
    {
        bool ok = true;
        while (ok) {
            skipBlanks();
            if (position_ >= text_.size())
                break;
            ok = command(upper(text_[position_++]));
        }
        storePen();
        return ok;
    }

private:
    void skipBlanks()
    {
        while (position_ < text_.size() && isBlank(text_[position_]))
            ++position_;
    }

    bool startsNumber()
    {
        skipBlanks();
        if (position_ >= text_.size())
            return false;
        const char c = text_[position_];
        return isDigit(c) || c == '+' || c == '-' || c == '=';
    }

    // Reads a number or a variable reference; false when there is none.
    bool number(long long& value)
    {
        if (!startsNumber())
            return false;
        if (text_[position_] == '=') {
            if (position_ + 4 > text_.size() || text_[position_ + 1] != kVariableTag)
                return false;
            const auto low = static_cast<unsigned char>(text_[position_ + 2]);
            const auto high = static_cast<unsigned char>(text_[position_ + 3]);
            const std::size_t index = low | (static_cast<std::size_t>(high) << 8);
            position_ += 4;
            const std::int16_t* variable = variables_.find(index);
            if (variable == nullptr)
                return false;
            value = *variable;
            skipSemicolon();
            return true;
        }
        bool negative = false;
        if (text_[position_] == '+' || text_[position_] == '-') {
            negative = text_[position_] == '-';
            ++position_;
            skipBlanks();
        }
        bool digits = false;
        long long magnitude = 0;
        while (position_ < text_.size() && (isDigit(text_[position_]) || isBlank(text_[position_]))) {
            if (isDigit(text_[position_])) {
                magnitude = magnitude * 10 + (text_[position_] - '0');
                digits = true;
                if (magnitude > 32768)
                    return false;
            }
            ++position_;
        }
        if (!digits)
            return false;
        value = negative ? -magnitude : magnitude;
        if (value > 32767)
            return false;
        skipSemicolon();
        return true;
    }

    void skipSemicolon()
    {
        skipBlanks();
        if (position_ < text_.size() && text_[position_] == ';')
            ++position_;
    }

    bool command(char letter)
    {
        switch (letter) {
        case 'U': return move(0, -1);
        case 'D': return move(0, 1);
        case 'L': return move(-1, 0);
        case 'R': return move(1, 0);
        case 'E': return move(1, -1);
        case 'F': return move(1, 1);
        case 'G': return move(-1, 1);
        case 'H': return move(-1, -1);
        case 'B':
            moveOnly_ = true;
            return true;
        case 'N':
            drawAndReturn_ = true;
            return true;
        case 'C': {
            long long colour = 0;
            if (!number(colour) || colour < 0)
                return false;
            canvas_.setDrawingColour(static_cast<int>(std::min(colour, 15LL)));
            return true;
        }
        case 'S': {
            long long scale = 0;
            if (!number(scale) || scale < 1 || scale > 255)
                return false;
            pen_.setScale(static_cast<int>(scale));
            return true;
        }
        case 'T': {
            skipBlanks();
            if (position_ >= text_.size() || upper(text_[position_]) != 'A')
                return false;
            ++position_;
            long long angle = 0;
            if (!number(angle) || angle < -360 || angle > 360)
                return false;
            pen_.setAngle(static_cast<int>(angle < 0 ? angle + 360 : angle));
            return true;
        }
        case 'P': return paint();
        default: return false;
        }
    }

    bool paint()
    {
        long long paintColour = 0;
        long long borderColour = 0;
        if (!number(paintColour) || paintColour < 0)
            return false;
        skipBlanks();
        if (position_ >= text_.size() || text_[position_] != ',')
            return false;
        ++position_;
        if (!number(borderColour) || borderColour < 0)
            return false;
        const int paintInk = static_cast<int>(std::min(paintColour, 15LL));
        const int borderInk = static_cast<int>(std::min(borderColour, 15LL));
        // A seed off the screen paints nothing, however far off it is.
        const Pixel seed{static_cast<int>(std::clamp<long long>(floorDiv256(x256_), -1, kScreenWidthPx)),
                         static_cast<int>(std::clamp<long long>(floorDiv256(y256_), -1, kScreenHeightPx))};
        canvas_.paint(seed, paintInk, borderInk);
        canvas_.setDrawingColour(paintInk);
        return true;
    }

    // One move: scale, then rotate, then draw and move the pen.
    //
    // Scaling truncates each component toward zero. Rotation by the angle a is
    //   dx' = dx cos a + dy sin a,   dy' = dy cos a - dx sin a
    // (y grows downwards, so positive angles turn counter-clockwise on the
    // screen), rounded to 1/256 pixel. The pen keeps a 1/256 fraction per axis;
    // fractions add up and their carry moves the end point one more pixel. At
    // angle 0 every move is a whole number of pixels.
    bool move(int stepX, int stepY)
    {
        long long count = 1;
        if (startsNumber() && !number(count))
            return false;
        long long dx = stepX * count * pen_.scale() / kUnitScale;
        long long dy = stepY * count * pen_.scale() / kUnitScale;
        long long offsetX = dx * kFractionsPerPixel;
        long long offsetY = dy * kFractionsPerPixel;
        if (pen_.angle() != 0) {
            const double radians = pen_.angle() * std::numbers::pi / 180.0;
            const double c = std::cos(radians);
            const double s = std::sin(radians);
            offsetX = std::llround((static_cast<double>(dx) * c + static_cast<double>(dy) * s) * kFractionsPerPixel);
            offsetY = std::llround((static_cast<double>(dy) * c - static_cast<double>(dx) * s) * kFractionsPerPixel);
        }
        const long long endX = x256_ + offsetX;
        const long long endY = y256_ + offsetY;
        if (!moveOnly_)
            canvas_.drawLine(floorDiv256(x256_), floorDiv256(y256_), floorDiv256(endX), floorDiv256(endY), canvas_.drawingColour());
        if (!drawAndReturn_) {
            x256_ = endX;
            y256_ = endY;
        }
        moveOnly_ = false;
        drawAndReturn_ = false;
        return true;
    }

    // The last point goes to the pen's pixel, the fraction to the pen.
    void storePen()
    {
        canvas_.moveLastPoint(floorDiv256(x256_), floorDiv256(y256_));
        pen_.setFraction(static_cast<int>(x256_ - floorDiv256(x256_) * kFractionsPerPixel),
                         static_cast<int>(y256_ - floorDiv256(y256_) * kFractionsPerPixel));
    }

    std::string_view text_;
    std::size_t position_ = 0;
    PenState& pen_;
    const PenVariables& variables_;
    PenCanvas& canvas_;
    // The pen's position in 1/256 pixel.
    long long x256_ = 0;
    long long y256_ = 0;
    bool moveOnly_ = false;
    bool drawAndReturn_ = false;
};

}  // namespace

bool runPenString(std::string_view commands, PenState& pen, const PenVariables& variables, PenCanvas& canvas)
{
    return PenInterpreter(commands, pen, variables, canvas).run();
}

std::string PenVariables::referenceTo(const std::int16_t& variable)
{
    std::size_t index = 0;
    while (index < variables_.size() && variables_[index] != &variable)
        ++index;
    if (index == variables_.size())
        variables_.push_back(&variable);
    return {kVariableTag, static_cast<char>(index & 0xFF), static_cast<char>((index >> 8) & 0xFF)};
}

const std::int16_t* PenVariables::find(std::size_t index) const
{
    return index < variables_.size() ? variables_[index] : nullptr;
}

}  // namespace xword::screen
