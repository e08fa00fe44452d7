#pragma once
// A figure drawn with the pen, given as data: the steps that place the pen
// with a point, set its scale and draw pen strings from where it stands.

#include <span>
#include <string_view>

#include "screen/units.hpp"

namespace xword::screen {

class Display;

struct PenStep {
    enum class Kind { PlacePen, Scale, Draw };
    Kind kind = Kind::Draw;
    // PlacePen: a point plotted at `at` in `colour`, where the pen starts.
    Point at{};
    int colour = kDefaultColour;
    // Scale: the pen's new scale.
    int scale = 4;
    // Draw: the pen string.
    std::string_view pen;
};

constexpr PenStep placePen(Point at, int colour = kDefaultColour)
{
    return {PenStep::Kind::PlacePen, at, colour, 4, {}};
}

constexpr PenStep penScale(int scale)
{
    return {PenStep::Kind::Scale, {}, kDefaultColour, scale, {}};
}

constexpr PenStep penString(std::string_view pen)
{
    return {PenStep::Kind::Draw, {}, kDefaultColour, 4, pen};
}

// Takes the steps in their order.
void drawFigure(Display& display, std::span<const PenStep> steps);

}  // namespace xword::screen
