// The cost of turning a frame into pixels for the window (target: well under
// 1 ms for a 640x480 frame) and into a snapshot for the headless runner.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/shared/pixels.hpp"
#include "platform/headless/png_writer.hpp"

namespace {

// A frame with every colour in stripes and some noise, like a busy board.
std::vector<std::uint8_t> busyFrame(int widthPx, int heightPx)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(widthPx * heightPx));
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        noise = noise * 1103515245u + 12345u;
        pixels[i] = static_cast<std::uint8_t>(((i / 7) + ((noise >> 16) % 3 == 0 ? noise >> 20 : 0)) & 0x0F);
    }
    return pixels;
}

void convertFrame(benchmark::State& state, int heightPx)
{
    const std::vector<std::uint8_t> pixels = busyFrame(640, heightPx);
    std::vector<std::uint32_t> argb(pixels.size());
    for (auto _ : state) {
        xword::platform::convertToArgb({640, heightPx, pixels}, argb);
        benchmark::DoNotOptimize(argb.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pixels.size()));
}

void BM_ConvertToArgbGraphics(benchmark::State& state) { convertFrame(state, 480); }
void BM_ConvertToArgbText(benchmark::State& state) { convertFrame(state, 400); }

// A frame like the board: a light grey ground with a grid of black lines
// and a few coloured panels.
std::vector<std::uint8_t> boardFrame()
{
    std::vector<std::uint8_t> pixels(640 * 480, 7);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            std::uint8_t& pixel = pixels[static_cast<std::size_t>(y * 640 + x)];
            if (y < 56)
                pixel = 15;
            else if (x >= 352 && x <= 630 && y >= 72 && y <= 345)
                pixel = 2;
            else if (x >= 11 && x <= 324 && y >= 72 && y <= 345 && ((x - 11) % 24 == 0 || (y - 72) % 21 == 0))
                pixel = 0;
        }
    }
    return pixels;
}

void writeFrame(benchmark::State& state, const std::vector<std::uint8_t>& pixels)
{
    const auto path = std::filesystem::temp_directory_path() / ("xword-bench-" + std::to_string(getpid()) + ".png");
    for (auto _ : state) {
        if (!xword::platform::writePng({640, 480, pixels}, path)) {
            state.SkipWithError("cannot write the snapshot");
            break;
        }
    }
    std::filesystem::remove(path);
}

void BM_WritePngBoard(benchmark::State& state) { writeFrame(state, boardFrame()); }
void BM_WritePngNoise(benchmark::State& state) { writeFrame(state, busyFrame(640, 480)); }

}  // namespace

BENCHMARK(BM_ConvertToArgbGraphics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertToArgbText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WritePngBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePngNoise)->Unit(benchmark::kMillisecond);
