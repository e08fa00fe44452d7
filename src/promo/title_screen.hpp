#pragma once
// The title screen: the framed title page, the two rentable advertising
// spaces and the blinking prompt.

#include <string>
#include <vector>

#include "screen/pc.hpp"

namespace xword::promo {

enum class TitleExit { Play, Quit };

class TitleScreen {
public:
    explicit TitleScreen(screen::Pc& pc)
        : pc_(pc)
    {
    }

    // Selects the graphics mode, draws the title page and blinks its prompt
    // until a key. Esc gives Quit and leaves the page as it is; any other key
    // clears the title page and gives Play. Either way the foreground colour
    // is white.
    TitleExit titleScreen();

    // The page's texts, line by line (screen::segmentLines), the prompt last.
    static std::vector<std::string> shownLines();

private:
    // The two white outlines with cut corners and the blue band between, on
    // the whole screen.
    void drawFrame();
    // The logo, the texts, the box around the name and the two advertising
    // bars, on the title page.
    void drawPage();
    // Blinks the prompt until a key and returns that key; a key always ends
    // a whole cycle, the prompt hidden.
    std::string blinkPrompt();

    screen::Pc& pc_;
};

}  // namespace xword::promo
