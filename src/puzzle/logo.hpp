#pragma once
// The puzzle's logo: a red X and the word WORD, each outline painted red,
// shown large on the title page and small in the board's header band. The
// logo is data: each screen draws its steps with the pen.

#include <array>
#include <string_view>

#include "screen/palette.hpp"
#include "screen/pen_figure.hpp"
#include "screen/units.hpp"

namespace xword::puzzle {

// Each piece starts at the pen position, the bottom left of its letter.
inline constexpr std::string_view kLogoX = "c4 ta0r3e9f9r3u3h9e9u3l3g9h9l3d3f9g9d3be3 p4,4 bg3br30";
inline constexpr std::string_view kLogoWTitle = "c4 br4 r4e4f4r4e4u20 l4 d18h8g8u18l4d20f4 be4 p4,4 br20bd4";
inline constexpr std::string_view kLogoWHeader = "c4 br4 r4e4f4r4e4u20 l4 d18h8g8u18l4d20f4 be4p4,4br20bd4";
inline constexpr std::string_view kLogoO = "c4 br6r12e2e2e2u12h6l12g6d12f6 bu4br1r10e2e1u10h3l10g3d10f3bu5br5";
inline constexpr std::string_view kLogoOFillTitle = "br8bf2 p4,4";
inline constexpr std::string_view kLogoOFillHeader = "br8bf2p4,4";
inline constexpr std::string_view kLogoRTitle = "c4 r3e3u6f9r3u3h9r6e3u6h3l15d24 bu15br6r6e2u2h2l6d6bg3 p4,4";
inline constexpr std::string_view kLogoRHeader = "c4 r3 e3 u6f9r3u3h9r6e3u8h3l15d24 bu14br6r6e2u2h2l6d6bg3 p4,4";
inline constexpr std::string_view kLogoDOutline = "c4 r18 e6 u12 h6l18 d24";
inline constexpr std::string_view kLogoDInner = "be4 r13e3u10 h3l13d16";
inline constexpr std::string_view kLogoDFill = "bg2 p4,4";

// Where and how large one screen shows the logo. The X is drawn at its scale
// from a pen placed at `xStart`; the word's letters at the word's scale, each
// from a pen placed invisibly at its x on the base line. The two screens
// draw their W, the O's fill and the R from slightly different pen strings.
struct LogoPlacement {
    screen::Point xStart;
    int xScale = 4;
    int wordScale = 4;
    std::array<double, 4> letterX{};
    double baseLine = 0;
    int groundColour = 0;  // the colour of the pen-placing points
    std::string_view w;
    std::string_view oFill;
    std::string_view r;
};

inline constexpr LogoPlacement kTitleLogo{
    {40, 168}, 20, 12, {170, 254, 338, 404}, 120, screen::kBlack, kLogoWTitle, kLogoOFillTitle, kLogoRTitle};
inline constexpr LogoPlacement kHeaderLogo{
    {20, 460}, 8, 6, {80, 128, 176, 212}, 360, screen::kWhite, kLogoWHeader, kLogoOFillHeader, kLogoRHeader};

// The steps that draw the logo as one screen shows it; they leave the pen
// at the word's scale.
constexpr std::array<screen::PenStep, 15> logoSteps(const LogoPlacement& placement)
{
    // Each letter of the word starts from a pen placed invisibly at its x.
    const auto letter = [&placement](std::size_t index) {
        return screen::placePen({placement.letterX[index], placement.baseLine}, placement.groundColour);
    };
    return {{
        // The X's pen is placed in the foreground colour, where the X covers it.
        screen::placePen(placement.xStart),
        screen::penScale(placement.xScale),
        screen::penString(kLogoX),
        screen::penScale(placement.wordScale),
        letter(0),
        screen::penString(placement.w),
        letter(1),
        screen::penString(kLogoO),
        screen::penString(placement.oFill),
        letter(2),
        screen::penString(placement.r),
        letter(3),
        screen::penString(kLogoDOutline),
        screen::penString(kLogoDInner),
        screen::penString(kLogoDFill),
    }};
}

}  // namespace xword::puzzle
