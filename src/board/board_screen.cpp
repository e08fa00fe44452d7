// The board screen: header band, grid and clue numbers, vertical caption.

#include "flow/game.hpp"

namespace xword::flow {

void Game::drawBoardScreen()
{
    display.setViewport(0, 59, 639, 479, screen::kLightGrey);
    display.setLogicalWindow(0, 0, 639, 479);
}

void Game::drawVerticalCaption()
{
}

}  // namespace xword::flow
