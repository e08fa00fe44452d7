#pragma once
// The advertising panel beside the grid.

#include <string>
#include <vector>

#include "puzzle/geometry.hpp"
#include "screen/display.hpp"

namespace xword::promo {

// The panel's double red frame, in logical board coordinates.
inline constexpr puzzle::BoardPoint kPanelOuterTopLeft{352, 15};
inline constexpr puzzle::BoardPoint kPanelOuterBottomRight{630, 328};
inline constexpr puzzle::BoardPoint kPanelInnerTopLeft{353, 16};
inline constexpr puzzle::BoardPoint kPanelInnerBottomRight{629, 327};
// Seed of the fill that paints the new panel's interior green.
inline constexpr puzzle::BoardPoint kPanelGroundSeed{360, 20};

class AdvertisingPanel {
public:
    explicit AdvertisingPanel(screen::Display& display)
        : display_(display)
    {
    }

    // Draws the red-bordered green box with its shaded field and the yellow
    // advertisement; drawn whole every time, so drawing it again changes
    // nothing. Leaves the foreground colour at 14.
    void advertisingPanel();
    // The advertisement's texts, line by line (screen::segmentLines).
    static std::vector<std::string> shownLines();

private:
    screen::Display& display_;
};

}  // namespace xword::promo
