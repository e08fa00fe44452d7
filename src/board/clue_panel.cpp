// The clue boxes and the key help below the grid.

#include "flow/game.hpp"

namespace xword::flow {

void Game::drawHelpPanel()
{
}

void Game::showAcrossClueLine()
{
}

void Game::showDownClueLine()
{
}

void Game::refreshCluePanel()
{
    numberAcrossClue();
    showAcrossClueLine();
    numberDownClue();
    showDownClueLine();
}

}  // namespace xword::flow
