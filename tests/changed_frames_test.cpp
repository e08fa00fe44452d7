// What a frame says changed: every pixel that differs from the frame
// presented before it lies in its rectangles, and they stay small where
// little changes (a cursor move, the title's blinking prompt).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen/changed_rows.hpp"
#include "support/observed_game.hpp"
#include "support/screen_match.hpp"

namespace xword::testing {
namespace {

using screen::FrameRect;

struct MarkCase {
    const char* name;
    std::vector<FrameRect> marked;  // marked as rectangles of rows
    std::vector<FrameRect> expected;
};

TEST(ChangedRows, HandsOverMarksAsFewRectanglesThatCoverThem)
{
    const std::vector<MarkCase> cases = {
        {"nothing", {}, {}},
        {"one pixel", {{5, 7, 1, 1}}, {{5, 7, 1, 1}}},
        {"a cell", {{16, 32, 8, 16}}, {{16, 32, 8, 16}}},
        {"two cells on the same rows", {{16, 32, 8, 16}, {96, 32, 8, 16}}, {{16, 32, 88, 16}}},
        {"two cells apart", {{16, 32, 8, 16}, {16, 96, 8, 16}}, {{16, 32, 8, 16}, {16, 96, 8, 16}}},
        {"touching rows, columns apart", {{0, 0, 4, 2}, {10, 2, 4, 2}}, {{0, 0, 4, 2}, {10, 2, 4, 2}}},
        {"touching rows, columns meeting", {{0, 0, 4, 2}, {4, 2, 4, 2}}, {{0, 0, 8, 4}}},
        {"the bottom row", {{0, 479, 640, 1}}, {{0, 479, 640, 1}}},
    };
    for (const MarkCase& test : cases) {
        screen::ChangedRows rows(640, 480, screen::StartChanged::No);
        for (const FrameRect& mark : test.marked)
            rows.markRows(mark.yPx, mark.yPx + mark.heightPx - 1, mark.xPx, mark.xPx + mark.widthPx - 1);
        EXPECT_EQ(rows.any(), !test.marked.empty()) << test.name;
        const auto taken = rows.take();
        EXPECT_EQ(std::vector<FrameRect>(taken.begin(), taken.end()), test.expected) << test.name;
        EXPECT_FALSE(rows.any()) << test.name;
        EXPECT_TRUE(rows.take().empty()) << test.name << ": taken twice";
    }
}

TEST(ChangedRows, ManyRectanglesBecomeTheOneAroundThem)
{
    screen::ChangedRows rows(640, 480, screen::StartChanged::No);
    for (int y = 0; y < 200; y += 2)
        rows.markRow(y + 10, 3, 5);
    const auto taken = rows.take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0], (FrameRect{3, 10, 3, 199}));
}

TEST(ChangedRows, AStartChangedPictureIsAllChanged)
{
    screen::ChangedRows rows(640, 400, screen::StartChanged::Yes);
    const auto taken = rows.take();
    EXPECT_EQ(std::vector<FrameRect>(taken.begin(), taken.end()), (std::vector<FrameRect>{{0, 0, 640, 400}}));
}

// A whole run, each frame checked against the one before it as a host that
// keeps its picture would see them.
struct PresentedFrames {
    std::vector<std::uint8_t> kept;
    int keptWidthPx = 0;
    int keptHeightPx = 0;
    int frames = 0;
    std::vector<std::string> faults;
    // The area the rectangles of each frame cover, in pixels.
    std::vector<long> changedArea;

    void present(const screen::Frame& frame)
    {
        ++frames;
        long area = 0;
        if (frame.widthPx != keptWidthPx || frame.heightPx != keptHeightPx) {
            kept.assign(frame.pixels.size(), 0xFF);
            keptWidthPx = frame.widthPx;
            keptHeightPx = frame.heightPx;
        }
        for (const FrameRect& changed : frame.changed) {
            if (changed.xPx < 0 || changed.yPx < 0 || changed.widthPx <= 0 || changed.heightPx <= 0 ||
                changed.xPx + changed.widthPx > frame.widthPx || changed.yPx + changed.heightPx > frame.heightPx)
                faults.push_back("frame " + std::to_string(frames) + ": a rectangle off the picture");
            for (int y = changed.yPx; y < changed.yPx + changed.heightPx; ++y) {
                for (int x = changed.xPx; x < changed.xPx + changed.widthPx; ++x) {
                    const auto at = static_cast<std::size_t>(y * frame.widthPx + x);
                    kept[at] = frame.pixels[at];
                }
            }
            area += static_cast<long>(changed.widthPx) * changed.heightPx;
        }
        changedArea.push_back(area);
        if (!std::equal(kept.begin(), kept.end(), frame.pixels.begin(), frame.pixels.end()))
            faults.push_back("frame " + std::to_string(frames) + ": a changed pixel outside its rectangles");
    }
};

TEST(ChangedFrames, EveryChangedPixelOfAWholeRunLiesInItsFramesRectangles)
{
    // Title, board, typing, moves, a click, the solution, the save prompt
    // and the closing screens in text mode.
    ObservedGame observed("ENTER o RIGHT D DOWN KP6 x BACKSPACE CLICK:167,209 F1 SPACE ESC N ENTER");
    PresentedFrames presented;
    observed.host.onPresent = [&](const screen::Frame& frame) { presented.present(frame); };
    EXPECT_EQ(observed.run(), 0);
    EXPECT_GT(presented.frames, 10);
    EXPECT_EQ(presented.keptHeightPx, 400) << "the run ends in text mode";
    EXPECT_TRUE(presented.faults.empty()) << presented.faults.front();
}

TEST(ChangedFrames, ACursorMoveAndTheBlinkingPromptChangeLittle)
{
    // Two blink cycles on the title, then Enter, and an arrow key on the
    // board.
    ObservedGame observed("");
    observed.host.setScriptEnd(platform::ScriptEnd::MoreToCome);
    PresentedFrames presented;
    std::vector<std::size_t> frameAtKey;
    int waits = 0;
    observed.host.onPresent = [&](const screen::Frame& frame) { presented.present(frame); };
    observed.host.onKeyTaken = [&](std::size_t) { frameAtKey.push_back(presented.changedArea.size()); };
    observed.host.onWait = [&](screen::TimePoint, screen::Wake) {
        if (++waits == 8) {
            observed.host.push(key(screen::HostInputCode::Enter));
            observed.host.push(key(screen::HostInputCode::Right));
        }
    };
    observed.run();
    ASSERT_EQ(frameAtKey.size(), 2u);
    ASSERT_TRUE(presented.faults.empty()) << presented.faults.front();

    // The frames while the title page waits for its key: the prompt shown
    // and hidden, a line of text each time.
    ASSERT_GE(frameAtKey[0], 3u);
    const long promptArea = presented.changedArea[frameAtKey[0] - 1];
    EXPECT_GT(promptArea, 0);
    EXPECT_LE(promptArea, 640 * 16);
    // The frame the arrow key made: the underline erased and drawn one cell
    // on, and the line of the down clue of the new cell: a thirtieth of the
    // screen.
    ASSERT_GT(presented.changedArea.size(), frameAtKey[1]);
    const long moveArea = presented.changedArea[frameAtKey[1]];
    EXPECT_GT(moveArea, 0);
    EXPECT_LT(moveArea, 640 * 480 / 30);
}

// Keys typed ahead are taken without a frame for each; what is shown after
// the last of them is what a key-by-key run shows.
TEST(ChangedFrames, KeysTypedAheadArePresentedOnceTheyAreTaken)
{
    std::string script = "ENTER";
    for (int i = 0; i < 100; ++i)
        script += i % 2 ? " LEFT" : " DOWN";
    script += " a";

    ObservedGame keyByKey(script);
    ObservedGame typedAhead(script);
    typedAhead.host.setTypedAhead(true);
    // The board as shown once the game waits for a key after the last one.
    std::vector<std::uint8_t> boardKeyByKey;
    std::vector<std::uint8_t> boardTypedAhead;
    for (const auto& run : {std::pair{&keyByKey, &boardKeyByKey}, std::pair{&typedAhead, &boardTypedAhead}}) {
        ObservedGame* game = run.first;
        std::vector<std::uint8_t>* board = run.second;
        game->host.setScriptEnd(platform::ScriptEnd::MoreToCome);
        game->host.onWait = [game, board](screen::TimePoint deadline, screen::Wake) {
            if (game->host.keysLeft() == 0 && deadline == screen::TimePoint::max() && board->empty())
                *board = game->host.lastFrame().pixels;
        };
    }
    EXPECT_EQ(keyByKey.run(), typedAhead.run());

    ASSERT_FALSE(boardKeyByKey.empty());
    EXPECT_TRUE(sameScreen(boardTypedAhead, boardKeyByKey));
    EXPECT_LT(typedAhead.host.presentCount() + 90, keyByKey.host.presentCount())
        << "the keys typed ahead were presented one by one";
}

}  // namespace
}  // namespace xword::testing
