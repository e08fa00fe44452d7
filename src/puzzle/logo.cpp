#include "puzzle/logo.hpp"

#include <string>

namespace xword::puzzle {

namespace {

// The pen command that sets a scale.
std::string scaleCommand(int scale)
{
    std::string command = "s";
    command += std::to_string(scale);
    return command;
}

}  // namespace

void drawLogo(screen::Display& display, const LogoPlacement& placement)
{
    // The X's pen is placed in the foreground colour, where the X covers it.
    display.plotPoint(placement.xStart);
    display.drawPen(scaleCommand(placement.xScale));
    display.drawPen(kLogoX);
    display.drawPen(scaleCommand(placement.wordScale));

    const auto placePen = [&](std::size_t letter) {
        display.plotPoint({placement.letterX[letter], placement.baseLine}, placement.groundColour);
    };
    placePen(0);
    display.drawPen(placement.w);
    placePen(1);
    display.drawPen(kLogoO);
    display.drawPen(placement.oFill);
    placePen(2);
    display.drawPen(placement.r);
    placePen(3);
    display.drawPen(kLogoDOutline);
    display.drawPen(kLogoDInner);
    display.drawPen(kLogoDFill);
}

}  // namespace xword::puzzle
