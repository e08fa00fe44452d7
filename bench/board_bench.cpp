// The two keys that repaint a cell during play, each through Game::handleKey
// on a game set up for play: a letter typed over a filled cell (erase cell,
// then the letter's glyph) and Space in a filled cell (erase cell and its
// fill). Target: under 20 microseconds each.

#include <benchmark/benchmark.h>

#include <chrono>

#include "support/board_game.hpp"

namespace {

using namespace xword;

// A game at the first pass of the main loop, with the cursor on a cell.
struct PlayingGame : testing::SetUpGame {
    explicit PlayingGame(int cell) { goTo(cell); }
};

// Cell 63, the centre square, holds a letter; each iteration types another
// letter over it (W and M, the letters with the most strokes, in turn).
void BM_TypeLetterOverFilledCell(benchmark::State& state)
{
    PlayingGame playing(63);
    playing.game.handleKey("M");
    const std::string letters[2] = {"W", "M"};
    std::size_t k = 0;
    for (auto _ : state) {
        playing.game.handleKey(letters[k]);
        k ^= 1;
    }
    benchmark::DoNotOptimize(playing.pc.display.pixels().data());
}
BENCHMARK(BM_TypeLetterOverFilledCell)->Unit(benchmark::kMicrosecond);

// Each iteration fills the cell with W (not timed) and times the Space that
// erases it.
void BM_SpaceInFilledCell(benchmark::State& state)
{
    PlayingGame playing(63);
    for (auto _ : state) {
        playing.game.handleKey("W");
        const auto start = std::chrono::steady_clock::now();
        playing.game.handleKey(" ");
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    benchmark::DoNotOptimize(playing.pc.display.pixels().data());
}
BENCHMARK(BM_SpaceInFilledCell)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
