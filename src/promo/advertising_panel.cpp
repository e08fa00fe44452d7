// The advertising panel beside the grid.

#include <string>
#include <string_view>

#include "flow/game.hpp"
#include "promo/texts.hpp"

namespace xword::flow {

// Draws the red-bordered green box with its shaded field and the yellow
// advertisement; drawn whole every time, so drawing it again changes nothing.
void Game::advertisingPanel()
{
    using screen::LineEnd;

    display.drawLine({352, 15}, {630, 328}, screen::kRed, screen::Shape::Box);
    display.drawLine({353, 16}, {629, 327}, screen::kRed, screen::Shape::Box);
    display.floodFill({360, 20}, screen::kGreen, screen::kRed);

    display.setColour(screen::kGreen);
    const std::string shading(32, '\xB2');
    for (int row = 6; row <= 21; ++row) {
        display.setTextPosition(row, 46);
        display.print(shading);
    }

    // The lines' black cells cut the text window into the shaded field.
    display.setColour(screen::kYellow);
    const std::string_view lines[] = {
        "                             ",
        "            This             ",
        "         Advertising         ",
        "            Spot             ",
        "             Is              ",
        "          For Rent           ",
        "            Only             ",
        "        $120\xA7\xA7 (Cdn)         ",
        "                             ",
        promo::kPanelFaxLine,
        promo::kPanelEmailLine,
        "                             ",
    };
    int row = 8;
    for (const std::string_view line : lines) {
        display.setTextPosition(row++, 47);
        display.print(line, LineEnd::Yes);
    }

    // A single yellow pixel in the grey strip above the border.
    display.plotPoint({500, 10});
}

}  // namespace xword::flow
