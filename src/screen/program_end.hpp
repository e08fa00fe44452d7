#pragma once
// The end of the program, carried from wherever it happens to the game's
// entry point.

namespace xword::screen {

// Thrown only to end the program: by the PC when the game ends, by a failure
// before the error trap is armed and by a quit request at a blocking key
// wait. The game's entry point catches it and returns its exit code.
struct ProgramEnd {
    int exitCode = 0;
};

}  // namespace xword::screen
