// The main loop's work for one arrow key, and the flood fill of the board.

#include <benchmark/benchmark.h>

#include "support/board_game.hpp"

namespace {

using namespace xword;
using testing::SetUpGame;

// Erase cursor, move, place cursor, draw cursor: one pass for an arrow key.
void mainLoopPassForArrowKey(benchmark::State& state)
{
    SetUpGame setUp;
    const std::string right = testing::kRightKey;
    for (auto _ : state)
        setUp.game.handleKey(right);
    benchmark::DoNotOptimize(setUp.game.cursor().currentCell());
}
BENCHMARK(mainLoopPassForArrowKey);

// The real main-loop pass for a Right arrow on the headless host: the key
// read with its translation, the present of the changed frame before it,
// and the move.
void realMainLoopPassForArrowKey(benchmark::State& state)
{
    SetUpGame setUp;
    setUp.host.setScriptEnd(platform::ScriptEnd::MoreToCome);
    // The runner keeps no copy of the screen at each key; nor does this.
    setUp.host.onKeyTaken = nullptr;
    const screen::HostKey right = testing::key(screen::HostKeyCode::Right);
    for (auto _ : state) {
        setUp.host.push(right);
        setUp.game.mainLoopPass();
    }
    benchmark::DoNotOptimize(setUp.game.cursor().currentCell());
}
BENCHMARK(realMainLoopPassForArrowKey);

// A flood fill of the whole board viewport, alternating two colours so that
// every fill repaints every pixel.
void floodFillOfTheBoardViewport(benchmark::State& state)
{
    screen::ErrorTrap trap;
    screen::Display display(trap);
    display.setViewport(0, 59, 639, 479, screen::kLightGrey);
    display.setLogicalWindow(0, 0, 639, 479);
    int colour = screen::kGreen;
    for (auto _ : state) {
        display.floodFill({320, 240}, colour, screen::kRed);
        colour = colour == screen::kGreen ? screen::kLightGrey : screen::kGreen;
    }
    benchmark::DoNotOptimize(display.pixel(320, 300));
}
BENCHMARK(floodFillOfTheBoardViewport)->Unit(benchmark::kMicrosecond);

}  // namespace
