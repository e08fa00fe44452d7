/*
 * Runs one game on a host and turns the ProgramEnd that ends the run into a returned exit code.
 */
#include "flow/run.hpp"

#include "flow/game.hpp"
#include "screen/pc.hpp"

namespace xword::flow {

RunEnd runGame(screen::Host& host, const RunOptions& options)
{
    screen::Pc pc(host);
    // Set before the game starts, since setLockStates reads this byte to decide which locks to
    // change.
    pc.keyboard.setStatusByte(options.initialStatusByte);
    if (options.fileSystem)
        pc.files.setFileSystem(*options.fileSystem);
    Game game(pc);
    int exitCode = 0;
    try {
        game.run();
    } catch (const screen::ProgramEnd& end) {
        pc.presentIfChanged();
        exitCode = end.exitCode;
    }
    return {.exitCode = exitCode, .statusByte = pc.keyboard.statusByte()};
}

}  // namespace xword::flow
