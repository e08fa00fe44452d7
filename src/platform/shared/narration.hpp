#pragma once
// The game in words: from the game's account of each frame it shows
// (screen/shown.hpp), the sentences a host says when the frame is shown and
// the texts it keeps for a reader of the screen. Every host that tells the
// game in words tells these and no words of its own: the page places them in
// its live region and its text, the window speaks them.
//
// What is said is what changed since the frame before, not everything:
//   - a new screen says itself in full: the title page, the prompts, the
//     solution row by row, the closing screens; the board says the cell and
//     both words, and at the start of play the keys;
//   - a move says the cell and its letter or blank, the position in a word it
//     stays in, and the clue and letters of a word it enters;
//   - a typed letter is echoed, an erased one said as blank.
//
// Texts of the game's screens come in code page 437 and are said as words:
// the arrows by their direction, the small raised 00 after a price as cents.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/shown.hpp"

namespace xword::platform {

// One clue line as a reader gets it.
struct ToldClue {
    std::string line;     // "1 Across: Scent", or "No across word here"
    std::string letters;  // "4 letters: O D blank blank"; empty without a word
};

// What a host tells of one frame.
struct Told {
    // The sentences to say now, for what changed; empty when nothing did.
    std::string said;
    // The picture's name: its screen, and on the board the cell.
    std::string label;
    // The clue lines of the board; empty lines off the board.
    ToldClue across;
    ToldClue down;
    // The screen's texts in full, a paragraph each: the title page, the
    // advertising panel or the prompt beside the board, the solution's rows,
    // the closing screens.
    std::vector<std::string> screenText;
    // The keys and what they do, while the board is up; empty elsewhere.
    std::string keys;
};

// One frame's account kept as values, to compare the next one with.
struct ShownValues {
    screen::Scene scene = screen::Scene::Title;
    screen::ShownCell cell;
    screen::ShownClue across;
    screen::ShownClue down;
    std::string acrossText;
    std::string downText;
    screen::Answer answer = screen::Answer::None;
};

class Narration {
public:
    // What to tell of this frame, given the frames told before it.
    Told tell(const screen::ShownGame& shown);

private:
    std::optional<ShownValues> previous_;
};

// A line of the game's screens (code page 437) as words.
std::string readable(std::string_view line);

}  // namespace xword::platform
