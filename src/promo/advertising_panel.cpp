// The advertising panel beside the grid.

#include "flow/game.hpp"

namespace xword::flow {

void Game::advertisingPanel()
{
}

}  // namespace xword::flow
