#include "screen/pen_figure.hpp"

#include <string>

#include "screen/display.hpp"

namespace xword::screen {

namespace {

// The pen command that sets a scale, built by appending: "s" + a string
// trips a false overlap warning of g++ 12 at -O3.
std::string scaleCommand(int scale)
{
    std::string command = "s";
    command += std::to_string(scale);
    return command;
}

}  // namespace

void drawFigure(Display& display, std::span<const PenStep> steps)
{
    for (const PenStep& step : steps) {
        switch (step.kind) {
        case PenStep::Kind::PlacePen: display.plotPoint(step.at, step.colour); break;
        case PenStep::Kind::Scale: display.drawPen(scaleCommand(step.scale)); break;
        case PenStep::Kind::Draw: display.drawPen(step.pen); break;
        }
    }
}

}  // namespace xword::screen
