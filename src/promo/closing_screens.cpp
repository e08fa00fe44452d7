// The closing screens.

#include "flow/game.hpp"

namespace xword::flow {

void Game::closingScreens()
{
    pc.endProgram();
}

}  // namespace xword::flow
