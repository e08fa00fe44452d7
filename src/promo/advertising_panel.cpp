// The advertising panel beside the grid.

#include "promo/advertising_panel.hpp"

#include <array>
#include <span>
#include <string>

#include "promo/texts.hpp"
#include "puzzle/geometry.hpp"
#include "screen/text_segments.hpp"

namespace xword::promo {

namespace {

using screen::LineEnd;
using screen::TextSegment;

// One column right of where the shading starts: a line of 29 characters covers columns 47 to 75,
// inside the shading's 46 to 77.
constexpr int kAdColumn = 47;
// Only the first line sets yellow; the others pass this and go on in the colour already set, so
// that line must stay first.
constexpr int kAsIs = screen::kDefaultColour;

// The advertisement, yellow; the lines' black cells cut the text window into
// the shaded field.
constexpr std::array<TextSegment, 12> kAdvertisement = {{
    {8, kAdColumn, screen::kYellow, "                             ", LineEnd::Yes},
    {9, kAdColumn, kAsIs, "            This             ", LineEnd::Yes},
    {10, kAdColumn, kAsIs, "         Advertising         ", LineEnd::Yes},
    {11, kAdColumn, kAsIs, "            Spot             ", LineEnd::Yes},
    {12, kAdColumn, kAsIs, "             Is              ", LineEnd::Yes},
    {13, kAdColumn, kAsIs, "          For Rent           ", LineEnd::Yes},
    {14, kAdColumn, kAsIs, "            Only             ", LineEnd::Yes},
    {15, kAdColumn, kAsIs, "        $120\xA7\xA7 (Cdn)         ", LineEnd::Yes},
    {16, kAdColumn, kAsIs, "                             ", LineEnd::Yes},
    {17, kAdColumn, kAsIs, kPanelFaxLine, LineEnd::Yes},
    {18, kAdColumn, kAsIs, kPanelEmailLine, LineEnd::Yes},
    {19, kAdColumn, kAsIs, "                             ", LineEnd::Yes},
}};

}  // namespace

std::vector<std::string> AdvertisingPanel::shownLines()
{
    // The offer of its rows 8 to 16 reads as one sentence, the contact
    // lines under it apart.
    const std::span<const TextSegment> advertisement(kAdvertisement);
    std::vector<std::string> lines = screen::segmentLines(advertisement.first(9), screen::Rows::Joined);
    screen::appendLines(lines, advertisement.subspan(9));
    return lines;
}

void AdvertisingPanel::advertisingPanel()
{
    display_.drawLine(kPanelOuterTopLeft.logical(), kPanelOuterBottomRight.logical(), screen::kRed,
                      screen::Shape::Box);
    display_.drawLine(kPanelInnerTopLeft.logical(), kPanelInnerBottomRight.logical(), screen::kRed,
                      screen::Shape::Box);
    // The fill stops at red, so both boxes have to be drawn before it, in that same colour.
    display_.floodFill(kPanelGroundSeed.logical(), screen::kGreen, screen::kRed);

    display_.setColour(screen::kGreen);
    // The parentheses matter: with braces this would be a string of two characters, code 32 and
    // the shade, instead of 32 shades.
    const std::string shading(32, '\xB2');
    // Sixteen rows, both ends included; the advertisement's rows 8 to 19 leave two shaded rows
    // above and two below.
    for (int row = 6; row <= 21; ++row) {
        display_.setTextPosition(row, 46);
        display_.print(shading);
    }

    // Printed after the shading, whose cells it overwrites; the other way round the shading would
    // cover the text.
    screen::printSegments(display_, kAdvertisement);

    // A single yellow pixel in the grey strip above the border.
    display_.plotPoint({500, 10});
}

}  // namespace xword::promo
