// The clue texts of the words (puzzle content not written yet).

#include "flow/game.hpp"

namespace xword::flow {

void Game::fillClueTexts()
{
}

}  // namespace xword::flow
