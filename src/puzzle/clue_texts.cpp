// The clue texts of the words, from the puzzle's content.

#include "flow/game.hpp"
#include "puzzle/content.hpp"

namespace xword::flow {

// Fills `across clue texts` and `down clue texts`, entries 1 to 29.
void Game::fillClueTexts()
{
    for (std::size_t word = 1; word <= puzzle::kWordCount; ++word) {
        acrossClueTexts[word] = std::string(puzzle::kAcrossClueTexts[word]);
        downClueTexts[word] = std::string(puzzle::kDownClueTexts[word]);
    }
}

}  // namespace xword::flow
