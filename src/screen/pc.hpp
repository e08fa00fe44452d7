#pragma once
// The emulated PC as the game sees it: display, keyboard, file channel and
// error trap, in front of a Host that shows frames, delivers key presses,
// tells the time and waits.
//
// Timing is the PC's own, the same on every host: the counting loops run on
// one time line of the host's clock (see waitSteps), and the keyboard
// decides when a key read waits for input.

#include <chrono>
#include <optional>

#include "screen/display.hpp"
#include "screen/error_trap.hpp"
#include "screen/file_channel.hpp"
#include "screen/host.hpp"
#include "screen/keyboard.hpp"
#include "screen/program_end.hpp"

namespace xword::screen {

// One step of an empty counting loop.
inline constexpr std::chrono::microseconds kLoopStep{100};

// A counting loop that starts within this time of the end of the one before
// continues that one's time line.
inline constexpr std::chrono::milliseconds kLoopChainGap{2};

class Pc {
public:
    explicit Pc(Host& host);
    Pc(const Pc&) = delete;
    Pc& operator=(const Pc&) = delete;

    Host& host;
    ErrorTrap trap;
    Display display{trap};
    Keyboard keyboard{host};
    FileChannel files{trap};

    // Hands the picture to the host if anything was drawn since the last time,
    // with the game's account of what it shows.
    void presentIfChanged();

    // The account that goes with every frame from now on; null for none.
    void setShownGame(const ShownGame* shown) { shown_ = shown; }

    // As long as an empty counting loop of the given number of steps; the
    // window stays live and keys pressed meanwhile wait in order.
    void waitSteps(int steps);

    // Closes the files and ends the program with exit code 0; the screen keeps
    // its last picture.
    [[noreturn]] void endProgram();

private:
    // Where the last counting loop ended on the host's clock.
    std::optional<TimePoint> lastLoopEnd_;
    const ShownGame* shown_ = nullptr;
};

}  // namespace xword::screen
