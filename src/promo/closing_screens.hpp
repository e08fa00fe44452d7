#pragma once
// The closing screens: the advertising spots in graphics, then the
// publisher's credits in the text mode.

#include <string>
#include <vector>

#include "screen/display.hpp"

namespace xword::promo {

class ClosingScreens {
public:
    explicit ClosingScreens(screen::Display& display)
        : display_(display)
    {
    }

    // The advertising spots over whatever viewport the way in left, with
    // "Press Any Key To End....".
    void showAdvertisingSpots();

    // The publisher's credits in the 80x25 text mode, the text cursor left
    // at row 24.
    void showCredits();

    // The texts of each screen, line by line (screen::segmentLines).
    static std::vector<std::string> advertisingSpotsLines();
    static std::vector<std::string> creditsLines();

private:
    screen::Display& display_;
};

}  // namespace xword::promo
