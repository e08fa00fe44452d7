#pragma once
// The clue texts of the 29 across and 29 down words, by word index.

#include <array>
#include <string>

#include "puzzle/words.hpp"

namespace xword::puzzle {

class ClueTexts {
public:
    // Every text "", as before the puzzle's texts are filled in.
    void clear();
    // The puzzle's own texts, entries 1 to 29 of both directions.
    void fillClueTexts();

    // The text of a word; "" for a bad word index.
    const std::string& text(Direction direction, int word) const;

private:
    std::array<std::string, kWordCount + 1> across_{};
    std::array<std::string, kWordCount + 1> down_{};
};

}  // namespace xword::puzzle
