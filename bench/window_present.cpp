// The window backend's present, without an X server: SDL's off-screen video
// driver gives the window a surface in memory, so what is timed is the
// backend's own work (keeping the frame, scaling the changed rectangles into
// the surface, handing them to SDL to send).
//
// - a cursor move on the board (Right, then Left, alternately);
// - the title page's blinking prompt (shown, then hidden, alternately);
// - a frame that changed all over, as the first one after a resize;
// each at 1x, 2x, 3x and 4x (windows of 640x480, 1280x960, 1920x1440,
// 2560x1920) and between whole multiples (900x675, 1366x1024), where each
// output pixel mixes the frame pixels it covers.
// Targets, printed beside each figure: a whole frame under 4 ms; a cursor
// move (one cell) under 0.2 ms between whole multiples and at 3x, under
// 0.5 ms at 1x and 2 ms at 2x and 4x; a blink well under that.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/window_host.hpp"
#include "support/observed_game.hpp"

namespace {

using namespace xword;

struct RecordedFrame {
    int widthPx = 0;
    int heightPx = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<screen::FrameRect> changed;

    screen::Frame view() const { return {widthPx, heightPx, pixels, changed}; }
};

// Every frame of a headless run, with the rectangles it changed, and the
// number of frames presented before each key was taken.
struct RecordedRun {
    std::vector<RecordedFrame> frames;
    std::vector<std::size_t> framesAtKey;
    // Frames presented when the game waited for a key after the last one.
    std::size_t framesAtEnd = 0;
};

// Runs the game from its title page, typing `keys` once it has waited
// `waitsFirst` times, to where it waits for a key after the last one.
RecordedRun record(const std::vector<screen::HostInput>& keys, int waitsFirst)
{
    RecordedRun run;
    testing::ObservedGame game("");
    game.host.setScriptEnd(platform::ScriptEnd::MoreToCome);
    game.host.onPresent = [&run](const screen::Frame& frame) {
        run.frames.push_back({frame.widthPx, frame.heightPx, {frame.pixels.begin(), frame.pixels.end()},
                              {frame.changed.begin(), frame.changed.end()}});
    };
    game.host.onKeyTaken = [&run](std::size_t) { run.framesAtKey.push_back(run.frames.size()); };
    int waits = 0;
    game.host.onWait = [&](screen::TimePoint deadline, screen::Wake) {
        if (++waits == waitsFirst) {
            for (const screen::HostInput& key : keys)
                game.host.push(key);
        }
        if (deadline == screen::TimePoint::max() && game.host.keysLeft() == 0 && run.framesAtEnd == 0) {
            run.framesAtEnd = run.frames.size();
            game.host.requestQuit();
        }
    };
    game.run();
    return run;
}

// A window of the game on the off-screen video driver, of the size the
// benchmark's two arguments give.
std::unique_ptr<platform::WindowHost> openWindow(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto host = std::make_unique<platform::WindowHost>();
    if (std::optional<std::string> error = host->open(platform::WindowStart::Window)) {
        state.SkipWithError(("no off-screen window: " + *error).c_str());
        return nullptr;
    }
    SDL_SetWindowSize(host->window(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    return host;
}

// Presents the two frames in turn: each changes the picture the other left.
void presentInTurn(benchmark::State& state, const RecordedFrame& base, const RecordedFrame& first,
                   const RecordedFrame& second, const char* target)
{
    std::unique_ptr<platform::WindowHost> host = openWindow(state);
    if (!host)
        return;
    // Shown, and drawn whole at the window's size, with the picture the two
    // frames start from.
    host->present(base.view());
    bool firstNext = true;
    for (auto _ : state) {
        host->present(firstNext ? first.view() : second.view());
        firstNext = !firstNext;
    }
    // How much of the frame each present changes, to show what is timed.
    double area = 0;
    for (const RecordedFrame* frame : {&first, &second})
        for (const screen::FrameRect& changed : frame->changed)
            area += static_cast<double>(changed.widthPx) * changed.heightPx;
    state.counters["frame_px"] = area / 2;
    state.SetLabel(target);
}

// The window sizes, and the target of a cursor move's present at each.
void windowSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"width", "height"});
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1280, 960}, std::pair{1920, 1440},
                                        std::pair{2560, 1920}, std::pair{900, 675}, std::pair{1366, 1024}})
        benchmark->Args({width, height});
    benchmark->Unit(benchmark::kMicrosecond);
}

// The target of a present of one cell changed in a window of this size.
const char* cellTarget(const benchmark::State& state)
{
    switch (state.range(0)) {
    case 640: return "target < 0.5 ms";
    case 1280:
    case 2560: return "target < 2 ms";
    default: return "target < 0.2 ms";
    }
}

void windowPresentOfACursorMove(benchmark::State& state)
{
    using screen::HostInputCode;
    static const RecordedRun run = record({testing::key(HostInputCode::Enter), testing::key(HostInputCode::Right),
                                           testing::key(HostInputCode::Left)},
                                          1);
    // The frame of the board before Right, the one Right made, and the one
    // Left made (the board as before).
    const RecordedFrame& before = run.frames.at(run.framesAtKey.at(1) - 1);
    const RecordedFrame& right = run.frames.at(run.framesAtKey.at(1));
    const RecordedFrame& left = run.frames.at(run.framesAtKey.at(2));
    presentInTurn(state, before, right, left, cellTarget(state));
}
BENCHMARK(windowPresentOfACursorMove)->Apply(windowSizes);

void windowPresentOfATitleBlink(benchmark::State& state)
{
    // Four waits: the prompt shown and hidden twice.
    static const RecordedRun run = record({testing::key(screen::HostInputCode::Escape)}, 8);
    const std::size_t last = run.framesAtKey.at(0) - 1;
    presentInTurn(state, run.frames.at(last - 2), run.frames.at(last - 1), run.frames.at(last), "target: under a cursor move");
}
BENCHMARK(windowPresentOfATitleBlink)->Apply(windowSizes);

// A frame that changed all over, as the first one after a resize.
void windowPresentOfAWholeFrame(benchmark::State& state)
{
    static const RecordedRun run = record({testing::key(screen::HostInputCode::Enter)}, 1);
    const RecordedFrame& board = run.frames.at(run.framesAtEnd - 1);
    const screen::FrameRect whole{0, 0, board.widthPx, board.heightPx};
    std::unique_ptr<platform::WindowHost> host = openWindow(state);
    if (!host)
        return;
    host->present(board.view());
    for (auto _ : state)
        host->present({board.widthPx, board.heightPx, board.pixels, {&whole, 1}});
    state.SetLabel("target < 4 ms");
}
BENCHMARK(windowPresentOfAWholeFrame)->Apply(windowSizes);

}  // namespace
