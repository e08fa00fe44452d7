// The clue texts of the words, from the puzzle's content.

#include "flow/game.hpp"

namespace xword::flow {

namespace {

// TEMPORARY until the puzzle's content (puzzle/content.hpp) lands: the four
// fixed sample clues, and placeholders of the right lengths for the others.
std::string temporaryClueText(puzzle::Direction direction, int word)
{
    const bool across = direction == puzzle::Direction::Across;
    if (word == 1)
        return across ? "Scent" : "Mean";
    if (word == 2)
        return across ? "Tub" : "Mr. Halliday";
    return std::string(static_cast<std::size_t>(puzzle::clueLength(direction, word)), across ? 'a' : 'd');
}

}  // namespace

// Fills `across clue texts` and `down clue texts`, entries 1 to 29.
void Game::fillClueTexts()
{
    for (int word = 1; word <= puzzle::kWordCount; ++word) {
        const auto index = static_cast<std::size_t>(word);
        acrossClueTexts[index] = temporaryClueText(puzzle::Direction::Across, word);
        downClueTexts[index] = temporaryClueText(puzzle::Direction::Down, word);
    }
}

}  // namespace xword::flow
