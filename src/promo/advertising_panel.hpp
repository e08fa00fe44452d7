#pragma once
// The advertising panel beside the grid.

#include "screen/display.hpp"

namespace xword::promo {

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

private:
    screen::Display& display_;
};

}  // namespace xword::promo
