// The solution panel shown over the advertising panel.

#include "flow/game.hpp"

namespace xword::flow {

void Game::solutionPanel()
{
}

}  // namespace xword::flow
