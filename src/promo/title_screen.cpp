// The title screen.

#include "flow/game.hpp"

namespace xword::flow {

void Game::titleScreen()
{
    display.selectGraphicsMode();
}

}  // namespace xword::flow
