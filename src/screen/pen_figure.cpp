#include "screen/pen_figure.hpp"

#include <string>

#include "screen/display.hpp"

namespace xword::screen {

void drawFigure(Display& display, std::span<const PenStep> steps)
{
    for (const PenStep& step : steps) {
        switch (step.kind) {
        case PenStep::Kind::PlacePen: display.plotPoint(step.at, step.colour); break;
        case PenStep::Kind::Scale: display.drawPen("s" + std::to_string(step.scale)); break;
        case PenStep::Kind::Draw: display.drawPen(step.pen); break;
        }
    }
}

}  // namespace xword::screen
