// The main loop's work for one arrow key, and the flood fills of the board.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "promo/advertising_panel.hpp"
#include "puzzle/geometry.hpp"
#include "support/board_game.hpp"
#include "support/pixels.hpp"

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
    const screen::HostInput right = testing::key(screen::HostInputCode::Right);
    for (auto _ : state) {
        setUp.host.push(right);
        setUp.game.mainLoopPass();
    }
    benchmark::DoNotOptimize(setUp.game.cursor().currentCell());
}
BENCHMARK(realMainLoopPassForArrowKey);

// The board's own flood fills, run again on a drawn board at their real seeds
// and up to their real borders: the fill that erases each white cell (Space),
// the fill of each black square, and the advertising panel's ground. Each
// fill alternates two colours, so that every pass repaints every pixel it
// reaches. A fill in its own border colour cannot run twice, so the black
// squares alternate two other colours, inside the same black grid lines.
namespace board_fills {

using puzzle::BoardPoint;

// Screen pixels, both corners included.
struct Area {
    int x1, y1, x2, y2;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct Fill {
    screen::Point seed;
    int border;
    // The two colours a fill alternates; the second is the one the board
    // shows before the first pass.
    std::array<int, 2> paints;
    // Where the fill must stay: the square or panel it paints.
    Area inside;
    // The black squares are painted in their fill's border colour; the
    // set-up paints them in the fill's second colour first.
    bool inBorderColour = false;
};

// The lines around a square of the grid, as drawn: the inner frame at the
// edges, the grid lines between.
int leftLineX(int column)
{
    return column == 0 ? puzzle::kInnerFrameTopLeft.x : puzzle::kFirstVerticalLineX + puzzle::kCellPitch * (column - 1);
}
int rightLineX(int column)
{
    return column == puzzle::kGridSize - 1 ? puzzle::kInnerFrameBottomRight.x
                                           : puzzle::kFirstVerticalLineX + puzzle::kCellPitch * column;
}
int topLineY(int row)
{
    return row == 0 ? puzzle::kInnerFrameTopLeft.y : puzzle::kFirstHorizontalLineY + puzzle::kCellPitch * (row - 1);
}
int bottomLineY(int row)
{
    return puzzle::kFirstHorizontalLineY + puzzle::kCellPitch * row;
}

// The screen pixels strictly between a square's lines.
Area squareInterior(int row, int column)
{
    return {leftLineX(column) + 1, puzzle::boardRowPx(topLineY(row)) + 1, rightLineX(column) - 1,
            puzzle::boardRowPx(bottomLineY(row)) - 1};
}

Fill cellFill(int cell)
{
    const puzzle::Square square = puzzle::squareOf(cell);
    return {puzzle::letterAnchor(puzzle::cursorAnchor(cell)).logical(), screen::kBlack,
            {screen::kCyan, screen::kLightGrey}, squareInterior(square.row, square.column)};
}

std::vector<Fill> wholeBoard()
{
    std::vector<Fill> fills;
    for (int cell = 1; cell <= puzzle::kCellCount; ++cell)
        fills.push_back(cellFill(cell));
    for (int row = 0; row < puzzle::kGridSize; ++row) {
        for (int column = 0; column < puzzle::kGridSize; ++column) {
            if (puzzle::isBlack(row, column))
                fills.push_back({BoardPoint{puzzle::blackSquareSeedX(column), puzzle::blackSquareSeedY(row)}.logical(),
                                 screen::kBlack,
                                 {screen::kDarkGrey, screen::kBrown},
                                 squareInterior(row, column),
                                 true});
        }
    }
    fills.push_back({promo::kPanelGroundSeed.logical(),
                     screen::kRed,
                     {screen::kCyan, screen::kGreen},
                     {promo::kPanelInnerTopLeft.x + 1, puzzle::boardRowPx(promo::kPanelInnerTopLeft.y) + 1,
                      promo::kPanelInnerBottomRight.x - 1, puzzle::boardRowPx(promo::kPanelInnerBottomRight.y) - 1}});
    return fills;
}

// A screen pixel as "(x, y)".
std::string place(int x, int y)
{
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ')';
    return text;
}

// The board as the game draws it before play, in the board viewport, with
// the black squares already in their second colour.
struct DrawnBoard {
    explicit DrawnBoard(std::vector<Fill> fills)
        : fills(std::move(fills))
    {
        screen::Display& display = setUp.pc.display;
        for (const Fill& fill : this->fills) {
            if (fill.inBorderColour)
                display.setViewport(fill.inside.x1, fill.inside.y1, fill.inside.x2, fill.inside.y2, fill.paints[1]);
        }
        display.setViewport(0, puzzle::kBoardViewportTopPx, screen::kScreenWidthPx - 1, puzzle::kBoardViewportBottomPx);
        display.setLogicalWindow(0, 0, puzzle::kLogicalCorner.x, puzzle::kLogicalCorner.y);
    }

    void pass(std::size_t paint)
    {
        for (const Fill& fill : fills)
            setUp.pc.display.floodFill(fill.seed, fill.paints[paint], fill.border);
    }

    // Runs one pass, fill by fill, and says what is wrong with it, if
    // anything: each fill must repaint its seed, stay inside its square or
    // panel, and stop only at its border colour. Counts the pixels painted.
    std::string checkedPass(std::size_t paint)
    {
        const screen::Display& display = setUp.pc.display;
        std::vector<std::uint8_t> before = testing::screenOf(display);
        for (const Fill& fill : fills) {
            const int colour = fill.paints[paint];
            setUp.pc.display.floodFill(fill.seed, colour, fill.border);
            std::vector<std::uint8_t> after = testing::screenOf(display);
            const auto changed = [&](int x, int y) {
                const auto at = static_cast<std::size_t>(y) * screen::kScreenWidthPx + static_cast<std::size_t>(x);
                return before[at] != after[at];
            };
            const screen::Pixel seed = display.toPixel(fill.seed);
            const std::string where = "the fill seeded at " + place(seed.x, seed.y);
            if (!fill.inside.contains(seed.x, seed.y) || !changed(seed.x, seed.y))
                return where + " does not repaint its seed inside its area";
            for (int y = 0; y < screen::kScreenHeightPx; ++y) {
                for (int x = 0; x < screen::kScreenWidthPx; ++x) {
                    if (!changed(x, y))
                        continue;
                    ++paintedPixels;
                    if (!fill.inside.contains(x, y) || display.pixel(x, y) != colour)
                        return where + " paints " + place(x, y) + " outside its area";
                }
            }
            // Next to a repainted pixel, only the border, or what was the
            // paint's colour already, may stay.
            for (int y = fill.inside.y1; y <= fill.inside.y2; ++y) {
                for (int x = fill.inside.x1; x <= fill.inside.x2; ++x) {
                    const int value = display.pixel(x, y);
                    if (changed(x, y) || value == fill.border || value == colour)
                        continue;
                    if (changed(x - 1, y) || changed(x + 1, y) || changed(x, y - 1) || changed(x, y + 1))
                        return where + " stops short at " + place(x, y);
                }
            }
            before = std::move(after);
        }
        return {};
    }

    testing::SetUpGame setUp;
    std::vector<Fill> fills;
    long paintedPixels = 0;
};

// Checks both passes once, then times them in turn.
void runFills(benchmark::State& state, std::vector<Fill> fills)
{
    DrawnBoard board(std::move(fills));
    for (const std::size_t paint : {0U, 1U}) {
        if (const std::string fault = board.checkedPass(paint); !fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
    }
    std::size_t paint = 0;
    for (auto _ : state) {
        board.pass(paint);
        paint ^= 1;
    }
    benchmark::DoNotOptimize(board.setUp.pc.display.pixels().data());
    const auto fillCount = static_cast<double>(board.fills.size());
    state.counters["fills"] = fillCount;
    state.counters["pixels"] = static_cast<double>(board.paintedPixels) / 2;
    state.counters["per_fill"] = benchmark::Counter(fillCount, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}

}  // namespace board_fills

// Every fill of the drawn board's viewport once: 125 cells, 44 black squares
// and the advertising panel's ground.
void floodFillsOfTheBoard(benchmark::State& state)
{
    board_fills::runFills(state, board_fills::wholeBoard());
}
BENCHMARK(floodFillsOfTheBoard)->Unit(benchmark::kMicrosecond);

// The fill with which Space erases the centre cell.
void floodFillOfOneCell(benchmark::State& state)
{
    board_fills::runFills(state, {board_fills::cellFill(63)});
}
BENCHMARK(floodFillOfOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace
