// The solution panel shown and dismissed, and the title screen drawn.

#include <benchmark/benchmark.h>

#include "flow/game.hpp"
#include "screen/pc.hpp"
#include "platform/headless/headless_host.hpp"
#include "support/host_keys.hpp"

namespace {

using namespace xword;

// "/" during play to the advertising panel drawn again: the time from the
// dismissing key to the restored picture, plus the panel's own drawing.
void solutionPanelShownAndDismissed(benchmark::State& state)
{
    platform::HeadlessHost host;
    screen::Pc pc{host};
    flow::Game game{pc};
    game.setUp();
    for (auto _ : state) {
        host.push(testing::character('x'));
        game.solutionPanel();
    }
    benchmark::DoNotOptimize(pc.display.pixel(500, 68));
}
BENCHMARK(solutionPanelShownAndDismissed)->Unit(benchmark::kMicrosecond);

// The whole title page up to its first key read, which finds a key typed ahead.
void titleScreenDrawn(benchmark::State& state)
{
    platform::HeadlessHost host;
    screen::Pc pc{host};
    flow::Game game{pc};
    for (auto _ : state) {
        host.push(testing::character('x'));
        game.titleScreen();
    }
    benchmark::DoNotOptimize(pc.display.pixel(5, 5));
}
BENCHMARK(titleScreenDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
