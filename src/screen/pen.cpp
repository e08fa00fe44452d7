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
// and a three-byte reference to a 16-bit variable (penVariableReference).
// A failing command reports error 5; the commands before it have run.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "screen/display.hpp"

namespace xword::screen {

namespace {

constexpr char kVariableTag = '\x7F';

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

long long floorDiv256(long long value)
{
    return value >= 0 ? value / 256 : -((-value + 255) / 256);
}

}  // namespace

class PenInterpreter {
public:
    PenInterpreter(Display& display, std::string_view commands)
        : display_(display)
        , text_(commands)
    {
        x256_ = static_cast<long long>(display.lastPoint_.x) * 256 + display.penFractionX_;
        y256_ = static_cast<long long>(display.lastPoint_.y) * 256 + display.penFractionY_;
    }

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
        return ok || display_.trap_.fail(kIllegalFunctionCall);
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
            if (index >= display_.penVariables_.size())
                return false;
            value = *display_.penVariables_[index];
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
            display_.drawingColour_ = static_cast<int>(std::min(colour, 15LL));
            return true;
        }
        case 'S': {
            long long scale = 0;
            if (!number(scale) || scale < 1 || scale > 255)
                return false;
            display_.penScale_ = static_cast<int>(scale);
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
            display_.penAngle_ = static_cast<int>(angle < 0 ? angle + 360 : angle);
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
        const Pixel seed{static_cast<int>(std::clamp(floorDiv256(x256_), -1LL, 640LL)),
                         static_cast<int>(std::clamp(floorDiv256(y256_), -1LL, 480LL))};
        display_.floodFillPixels(seed, paintInk, borderInk);
        display_.drawingColour_ = paintInk;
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
        long long dx = stepX * count * display_.penScale_ / 4;
        long long dy = stepY * count * display_.penScale_ / 4;
        long long offsetX = dx * 256;
        long long offsetY = dy * 256;
        if (display_.penAngle_ != 0) {
            const double radians = display_.penAngle_ * std::numbers::pi / 180.0;
            const double c = std::cos(radians);
            const double s = std::sin(radians);
            offsetX = std::llround((static_cast<double>(dx) * c + static_cast<double>(dy) * s) * 256.0);
            offsetY = std::llround((static_cast<double>(dy) * c - static_cast<double>(dx) * s) * 256.0);
        }
        const long long endX = x256_ + offsetX;
        const long long endY = y256_ + offsetY;
        if (!moveOnly_)
            display_.rasterLine(floorDiv256(x256_), floorDiv256(y256_), floorDiv256(endX), floorDiv256(endY), display_.drawingColour_);
        if (!drawAndReturn_) {
            x256_ = endX;
            y256_ = endY;
        }
        moveOnly_ = false;
        drawAndReturn_ = false;
        return true;
    }

    void storePen()
    {
        display_.setLastPixel(floorDiv256(x256_), floorDiv256(y256_));
        display_.penFractionX_ = static_cast<int>(x256_ - floorDiv256(x256_) * 256);
        display_.penFractionY_ = static_cast<int>(y256_ - floorDiv256(y256_) * 256);
    }

    Display& display_;
    std::string_view text_;
    std::size_t position_ = 0;
    long long x256_ = 0;
    long long y256_ = 0;
    bool moveOnly_ = false;
    bool drawAndReturn_ = false;
};

bool Display::drawPen(std::string_view commands)
{
    if (!graphicsOnly())
        return false;
    return PenInterpreter(*this, commands).run();
}

std::string Display::penVariableReference(const std::int16_t& variable)
{
    std::size_t index = 0;
    while (index < penVariables_.size() && penVariables_[index] != &variable)
        ++index;
    if (index == penVariables_.size())
        penVariables_.push_back(&variable);
    return {'\x7F', static_cast<char>(index & 0xFF), static_cast<char>((index >> 8) & 0xFF)};
}

}  // namespace xword::screen
