// The solution panel over the advertising panel.

#include <gtest/gtest.h>

#include <map>
#include <queue>

#include "puzzle/grid.hpp"
#include "support/screen_match.hpp"
#include "support/game_harness.hpp"
#include "support/pixels.hpp"

namespace xword::flow {
namespace {

using screen::HostInputCode;
using testing::character;
using testing::GameHarness;
using testing::key;

using testing::screenOf;

// The character cell of grid square (row, column) in the panel, above its two
// lowest pixel rows: a red line takes the last one, and some pieces' edges
// run along the one above it.
struct CellArea {
    int x1, y1, x2, y2;
};

CellArea cellArea(int row, int column)
{
    const int x = 8 * (52 + 2 * column);
    const int y = 16 * (row + 5);
    return {x, y, x + 7, y + 13};
}

std::set<int> coloursOfCell(const screen::Display& display, int row, int column)
{
    const CellArea area = cellArea(row, column);
    return testing::coloursIn(display, area.x1, area.y1, area.x2, area.y2);
}

// The letters of every white square show in `ink` on black.
void expectLettersIn(const screen::Display& display, int ink)
{
    for (int row = 0; row < puzzle::kGridSize; ++row)
        for (int column = 0; column < puzzle::kGridSize; ++column)
            if (!puzzle::isBlack(row, column)) {
                ASSERT_EQ(coloursOfCell(display, row, column), (std::set<int>{screen::kBlack, ink}))
                    << "square " << row << ", " << column;
            }
}

// Shows the panel once and dismisses it with `dismiss`, then types B and
// quits. Screens kept: [1] when "/" was read, [2] while the panel waits,
// [3] when play read the B.
struct PanelRun {
    explicit PanelRun(screen::HostInput dismiss)
        : harness({character('/'), dismiss, character('b'), key(HostInputCode::Escape)})
    {
        exitCode = harness.run();
    }
    const screen::Display& panel() const { return harness.screenAtKey.at(2); }

    GameHarness harness;
    int exitCode = -1;
};

TEST(SolutionPanel, TheDismissingKeyIsDiscardedAndThePictureComesBack)
{
    const screen::HostInput dismissKeys[] = {key(HostInputCode::Up), key(HostInputCode::Escape), character('a'),
                                           character('/'), key(HostInputCode::F1)};
    for (const screen::HostInput& dismiss : dismissKeys) {
        PanelRun run(dismiss);
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.harness.screenAtKey.size(), 5u);
        EXPECT_TRUE(testing::sameScreen(screenOf(run.harness.screenAtKey[3]), screenOf(run.harness.screenAtKey[1])));
        EXPECT_EQ(run.harness.game.cursor().currentCell(), 1);
        EXPECT_EQ(run.harness.game.grid().contents(1), "B");
    }
}

TEST(SolutionPanel, GreenGroundRedFrameAndLinesAndThePrompt)
{
    PanelRun run(character('x'));
    const screen::Display& panel = run.panel();

    // The advertisement is gone: plain green left of the solution.
    EXPECT_EQ(testing::coloursIn(panel, 354, 74, 407, 345), std::set<int>{screen::kGreen});
    // Frame: extra top line, outer and inner box.
    for (int x = 410; x <= 621; ++x) {
        EXPECT_EQ(panel.pixel(x, 77), screen::kRed);
        EXPECT_EQ(panel.pixel(x, 78), screen::kRed);
        EXPECT_EQ(panel.pixel(x, 289), screen::kRed);
    }
    for (int y = 78; y <= 289; ++y) {
        EXPECT_EQ(panel.pixel(410, y), screen::kRed);
        EXPECT_EQ(panel.pixel(621, y), screen::kRed);
    }
    EXPECT_EQ(testing::coloursIn(panel, 411, 79, 620, 79), std::set<int>{screen::kRed});
    EXPECT_EQ(testing::coloursIn(panel, 411, 288, 620, 288), std::set<int>{screen::kRed});
    // Each line between two white squares: horizontal ones on the last pixel
    // row of a text row, vertical ones through a blank column.
    for (int k = 0; k < 12; ++k) {
        for (int column = 0; column < puzzle::kGridSize; ++column)
            if (!puzzle::isBlack(k, column) && !puzzle::isBlack(k + 1, column)) {
                EXPECT_EQ(panel.pixel(420 + 16 * column, 95 + 16 * k), screen::kRed) << "line below row " << k;
            }
        for (int row = 0; row < puzzle::kGridSize; ++row)
            if (!puzzle::isBlack(row, k) && !puzzle::isBlack(row, k + 1)) {
                EXPECT_EQ(panel.pixel(427 + 16 * k, 88 + 16 * row), screen::kRed) << "line right of column " << k;
            }
    }
    EXPECT_EQ(testing::textAt(panel, 20, 56, 19, screen::kRed), " Press Any Key.... ");
}

TEST(SolutionPanel, EachClusterOfBlackSquaresIsOneGreyShape)
{
    PanelRun run(character('x'));
    const screen::Display& panel = run.panel();

    // The clusters of the grid: black squares touching side by side.
    std::map<std::pair<int, int>, int> clusterOf;
    int clusters = 0;
    for (int row = 0; row < puzzle::kGridSize; ++row) {
        for (int column = 0; column < puzzle::kGridSize; ++column) {
            if (!puzzle::isBlack(row, column) || clusterOf.count({row, column}))
                continue;
            ++clusters;
            std::queue<std::pair<int, int>> open;
            open.push({row, column});
            clusterOf[{row, column}] = clusters;
            while (!open.empty()) {
                const auto [r, c] = open.front();
                open.pop();
                const std::pair<int, int> sides[] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
                for (const auto& [nr, nc] : sides) {
                    if (nr < 0 || nr >= puzzle::kGridSize || nc < 0 || nc >= puzzle::kGridSize)
                        continue;
                    if (puzzle::isBlack(nr, nc) && !clusterOf.count({nr, nc})) {
                        clusterOf[{nr, nc}] = clusters;
                        open.push({nr, nc});
                    }
                }
            }
        }
    }
    ASSERT_EQ(clusters, 12);

    // The grey shapes inside the frame, found pixel by pixel.
    constexpr int kLeft = 412, kTop = 80, kRight = 619, kBottom = 287;
    std::map<std::pair<int, int>, int> shapeOf;
    int shapes = 0;
    for (int y = kTop; y <= kBottom; ++y) {
        for (int x = kLeft; x <= kRight; ++x) {
            if (panel.pixel(x, y) != screen::kLightGrey || shapeOf.count({x, y}))
                continue;
            ++shapes;
            std::queue<std::pair<int, int>> open;
            open.push({x, y});
            shapeOf[{x, y}] = shapes;
            while (!open.empty()) {
                const auto [px, py] = open.front();
                open.pop();
                const std::pair<int, int> sides[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
                for (const auto& [nx, ny] : sides) {
                    if (nx < kLeft || nx > kRight || ny < kTop || ny > kBottom || shapeOf.count({nx, ny}))
                        continue;
                    if (panel.pixel(nx, ny) == screen::kLightGrey) {
                        shapeOf[{nx, ny}] = shapes;
                        open.push({nx, ny});
                    }
                }
            }
        }
    }
    EXPECT_EQ(shapes, 12);

    // The full block of every black square is wholly grey, in its cluster's
    // shape and no other cluster's; no letter has any grey.
    std::map<int, int> shapeOfCluster;
    std::set<int> shapesTaken;
    for (int row = 0; row < puzzle::kGridSize; ++row) {
        for (int column = 0; column < puzzle::kGridSize; ++column) {
            const CellArea area = cellArea(row, column);
            const std::set<int> colours = coloursOfCell(panel, row, column);
            if (!puzzle::isBlack(row, column)) {
                EXPECT_FALSE(colours.count(screen::kLightGrey)) << "square " << row << ", " << column;
                continue;
            }
            EXPECT_EQ(colours, std::set<int>{screen::kLightGrey}) << "square " << row << ", " << column;
            const int cluster = clusterOf.at({row, column});
            const int shape = shapeOf[{area.x1, area.y1}];
            if (!shapeOfCluster.count(cluster)) {
                EXPECT_TRUE(shapesTaken.insert(shape).second) << "two clusters in one shape";
                shapeOfCluster[cluster] = shape;
            }
            EXPECT_EQ(shapeOfCluster[cluster], shape) << "square " << row << ", " << column;
        }
    }
}

TEST(SolutionPanel, LettersTakeTheForegroundColourFoundOnEntry)
{
    for (const int colour : {screen::kWhite, screen::kYellow}) {
        GameHarness harness({character('x')});
        harness.game.titleScreen();
        harness.game.setUp();
        harness.pc.display.setColour(colour);
        harness.game.solutionPanel();
        ASSERT_EQ(harness.screenAtKey.size(), 2u);
        expectLettersIn(harness.screenAtKey[1], colour);
        EXPECT_EQ(harness.pc.display.foregroundColour(), screen::kYellow);
    }
}

TEST(SolutionPanel, WhiteAfterACursorMoveYellowWhenShownAgainWithoutOne)
{
    // Screens: [3] the first showing, after the move; [5] the second.
    GameHarness harness({key(HostInputCode::Right), character('/'), character('x'), character('/'), character('x'),
                         key(HostInputCode::Escape)});
    harness.run();
    ASSERT_EQ(harness.screenAtKey.size(), 7u);
    expectLettersIn(harness.screenAtKey[3], screen::kWhite);
    expectLettersIn(harness.screenAtKey[5], screen::kYellow);
}

}  // namespace
}  // namespace xword::flow
