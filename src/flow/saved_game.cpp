// The saved game: not kept yet; every run starts afresh.

#include "flow/game.hpp"

namespace xword::flow {

void Game::restoreSavedGame()
{
    resumedFlag = 0;
}

void Game::continuePrompt()
{
}

void Game::savePrompt()
{
    closingScreens();
}

}  // namespace xword::flow
