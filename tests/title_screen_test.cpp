// The title screen: frame, logo, texts, advertising bars, blinking prompt and
// the two ways out.

#include <gtest/gtest.h>

#include "promo/texts.hpp"
#include "promo/title_screen.hpp"

#include <chrono>
#include <deque>
#include <utility>

#include "support/game_harness.hpp"
#include "support/picture.hpp"
#include "support/pixels.hpp"

namespace xword::flow {
namespace {

using namespace std::chrono_literals;
using screen::HostInputCode;
using testing::character;
using testing::GameHarness;
using testing::key;
using testing::Start;

// Runs the title screen alone with the given keys, keeping the length of
// every pause of the blinking prompt and the screen at its start.
struct TitleRun {
    explicit TitleRun(std::vector<screen::HostInput> keys)
        : harness(std::move(keys), Start::AtTitle)
    {
        harness.host.onWait = [this](screen::TimePoint deadline, screen::Wake wake) { notePause(deadline, wake); };
    }

    // A wait that no key ends is a counting loop.
    void notePause(screen::TimePoint deadline, screen::Wake wake)
    {
        if (wake != screen::Wake::Never)
            return;
        pauses.push_back(std::chrono::duration_cast<std::chrono::microseconds>(deadline - harness.host.now()));
        screenAtPause.emplace_back(harness.pc.display);
    }

    // The time the title screen took on the host's clock.
    std::chrono::microseconds elapsed()
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(harness.host.now() - start);
    }

    GameHarness harness;
    screen::TimePoint start = harness.host.now();
    std::vector<std::chrono::microseconds> pauses;
    std::deque<screen::Display> screenAtPause;
};

// The title page as the prompt first shows it, Enter read: drawn once for
// the tests that only look at the page.
const screen::Display& titlePage()
{
    static const screen::Display page = [] {
        TitleRun title({key(HostInputCode::Enter)});
        title.harness.game.titleScreen();
        return title.screenAtPause.front();
    }();
    return page;
}

// An octagon: the rectangle (left, top)-(right, bottom) with its corners cut
// at 45 degrees by `cut` pixels.
struct Octagon {
    int left, top, right, bottom, cut;

    // How far (x, y) lies inside: 0 on the outline, below 0 outside.
    int depth(int x, int y) const
    {
        const int dx = std::min(x - left, right - x);
        const int dy = std::min(y - top, bottom - y);
        return std::min({dx, dy, dx + dy - cut});
    }
};

constexpr Octagon kOuterOutline{0, 0, 639, 459, 8};
constexpr Octagon kInnerOutline{12, 12, 628, 447, 4};

TEST(TitleScreen, TwoWhiteOutlinesWithCutCornersAndABlueBandBetween)
{
    const screen::Display& shown = titlePage();

    // Everything from the screen's edge to the inner outline, down to the
    // bottom of the outer outline, is frame: black outside, white outlines,
    // blue between.
    for (int y = 0; y <= 459; ++y) {
        for (int x = 0; x < screen::kScreenWidthPx; ++x) {
            if (x > 12 && x < 628 && y > 12 && y < 447)
                continue;
            const int outer = kOuterOutline.depth(x, y);
            const int inner = kInnerOutline.depth(x, y);
            int expected = screen::kBlue;
            if (outer < 0)
                expected = screen::kBlack;
            else if (outer == 0 || inner == 0)
                expected = screen::kWhite;
            ASSERT_EQ(shown.pixel(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(TitleScreen, LogoLettersArePaintedRedWithNothingLeakingOut)
{
    const screen::Display& shown = titlePage();

    struct Box {
        int x1, y1, x2, y2;
    };
    // X at scale 20 (120 pixels square), W O R D at scale 12 (72 pixels high).
    const Box letters[] = {{70, 88, 190, 208}, {200, 88, 272, 160}, {284, 88, 356, 160},
                           {368, 88, 422, 160}, {434, 88, 506, 160}};
    for (auto [x, y] : testing::pixelsOfColour(shown, screen::kRed)) {
        bool inLetter = false;
        for (const Box& box : letters)
            inLetter = inLetter || (x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2);
        ASSERT_TRUE(inLetter) << "red at (" << x << ", " << y << ")";
    }

    struct Spot {
        int x, y, colour;
    };
    const Spot spots[] = {
        {130, 148, screen::kRed},    // the X's crossing
        {206, 110, screen::kRed},    // W, left stem
        {290, 124, screen::kRed},    // O, ring
        {320, 124, screen::kBlack},  // O, hole
        {371, 142, screen::kRed},    // R, stem
        {398, 106, screen::kBlack},  // R, hole of the bowl
        {437, 124, screen::kRed},    // D, stem
        {470, 124, screen::kBlack},  // D, hole
    };
    for (const Spot& spot : spots)
        EXPECT_EQ(shown.pixel(spot.x, spot.y), spot.colour) << "at (" << spot.x << ", " << spot.y << ")";
}

TEST(TitleScreen, TextsAndTheWhiteBoxAroundTheName)
{
    const screen::Display& shown = titlePage();

    EXPECT_EQ(testing::textAt(shown, 3, 5, 10, screen::kWhite), "PUZZLE #11");
    EXPECT_EQ(testing::textAt(shown, 3, 60, 17, screen::kWhite), "   April 24, 1995");
    EXPECT_EQ(testing::textAt(shown, 12, 36, 19, screen::kWhite), "QUORBELLA Crossword");
    EXPECT_EQ(testing::textAt(shown, 13, 29, 33, screen::kWhite), promo::kPublisherCreditLine);
    EXPECT_EQ(testing::textAt(shown, 17, 7, 70, screen::kWhite), promo::kReproductionNotice);
    for (int x = 200; x <= 506; ++x) {
        EXPECT_EQ(shown.pixel(x, 164), screen::kWhite);
        EXPECT_EQ(shown.pixel(x, 208), screen::kWhite);
    }
    for (int y = 164; y <= 208; ++y) {
        EXPECT_EQ(shown.pixel(200, y), screen::kWhite);
        EXPECT_EQ(shown.pixel(506, y), screen::kWhite);
    }
}

TEST(TitleScreen, AdvertisingBarsWithABlackTextWindow)
{
    const screen::Display& shown = titlePage();

    const std::string advertisement[] = {
        " These Two Spaces Are For Rent ",
        "  Only $30\xA7\xA7 (Cdn Funds) Each  ",
        "              Or               ",
        "        Both for $50\xA7\xA7         ",
        "                               ",
    };
    for (int row = 19; row <= 27; ++row) {
        for (int column = 3; column <= 78; ++column) {
            if (row >= 20 && row <= 26 && column >= 26 && column <= 56)
                continue;
            const int colour = column <= 40 ? screen::kLightGreen : screen::kLightCyan;
            ASSERT_TRUE(testing::cellShows(shown, row, column, 219, colour)) << "row " << row << ", column " << column;
        }
    }
    for (int row = 20; row <= 24; ++row)
        EXPECT_EQ(testing::textAt(shown, row, 26, 31, screen::kYellow), advertisement[row - 20]);
    EXPECT_EQ(testing::textAt(shown, 25, 26, 31, screen::kYellow), promo::kTitleFaxLine);
    EXPECT_EQ(testing::textAt(shown, 26, 26, 31, screen::kYellow), promo::kTitleEmailLine);
}

TEST(TitleScreen, PromptShowsYellowThenBlackInEachCycle)
{
    TitleRun title({key(HostInputCode::Enter)});
    title.harness.game.titleScreen();
    ASSERT_EQ(title.pauses, (std::vector<std::chrono::microseconds>{160ms, 600ms}));
    EXPECT_EQ(testing::textAt(title.screenAtPause[0], 30, 50, 16, screen::kYellow), "Press Any Key...");
    EXPECT_EQ(testing::coloursOfCells(title.screenAtPause[1], 30, 50, 16), std::set<int>{screen::kBlack});
}

TEST(TitleScreen, AKeyEndsTheBlinkingOnlyAtTheEndOfTheCycleThatReadIt)
{
    // Typed ahead: found by the first read, the first cycle completes.
    TitleRun early({character('x')});
    early.harness.game.titleScreen();
    EXPECT_EQ(early.pauses.size(), 2u);
    EXPECT_EQ(early.elapsed(), 760ms);

    // Typed while the first cycle's prompt shows: the second cycle reads it.
    TitleRun late({});
    late.harness.host.setScriptEnd(platform::ScriptEnd::MoreToCome);
    late.harness.host.onWait = [&late](screen::TimePoint deadline, screen::Wake wake) {
        late.notePause(deadline, wake);
        if (late.pauses.size() == 1)
            late.harness.host.push(character('x'));
    };
    late.harness.game.titleScreen();
    EXPECT_EQ(late.pauses.size(), 4u);
    EXPECT_EQ(late.elapsed(), 1520ms);
}

TEST(TitleScreen, EachBlinkCycleTakes760MsOnOneTimeLineAndNoKeyReadWaits)
{
    // The key comes while the third cycle's prompt shows, so the fourth
    // cycle's read finds it; every frame takes the host 3 ms to present.
    TitleRun title({});
    platform::HeadlessHost& host = title.harness.host;
    host.setScriptEnd(platform::ScriptEnd::MoreToCome);
    host.onPresent = [&host](const screen::Frame&) { host.letTimePass(3ms); };
    std::vector<std::pair<screen::TimePoint, screen::Wake>> waits;
    host.onWait = [&](screen::TimePoint deadline, screen::Wake wake) {
        waits.emplace_back(deadline, wake);
        if (waits.size() == 5)
            host.push(character('x'));
    };
    title.harness.game.titleScreen();

    // 1600 steps of 100 us shown, 6000 hidden, end to end from the start of
    // the first pause: the reads between cycles and the presents add nothing.
    ASSERT_EQ(waits.size(), 8u);
    const screen::TimePoint line = waits[0].first - 160ms;
    std::vector<std::pair<screen::TimePoint, screen::Wake>> expected;
    for (int cycle = 0; cycle < 4; ++cycle) {
        expected.emplace_back(line + cycle * 760ms + 160ms, screen::Wake::Never);
        expected.emplace_back(line + (cycle + 1) * 760ms, screen::Wake::Never);
    }
    EXPECT_EQ(waits, expected);
    EXPECT_EQ(host.now(), line + 4 * 760ms);
}

// A host that wakes from every counting loop's wait 1 ms after its deadline,
// as a real one does, on a clock the test moves.
struct OversleepingHost : platform::HeadlessHost {
    void wait(screen::TimePoint deadline, screen::Wake wake) override
    {
        HeadlessHost::wait(deadline, wake);
        if (wake == screen::Wake::Never)
            letTimePass(1ms);
    }
};

TEST(TitleScreen, TheBlinkCycleKeepsItsLengthWhenTheHostOversleeps)
{
    // The key comes while the prompt of the 39th cycle shows, so the 40th
    // cycle reads it and is the last; the prompt's frames are timed as they
    // are presented.
    constexpr int kCycles = 40;
    OversleepingHost host;
    host.setScriptEnd(platform::ScriptEnd::MoreToCome);
    screen::Pc pc(host);
    std::vector<screen::TimePoint> shown;
    std::vector<screen::TimePoint> hidden;
    host.onPresent = [&](const screen::Frame& frame) {
        const bool yellow = testing::coloursOfCells(testing::Picture::of(frame), 30, 50, 16).contains(screen::kYellow);
        if (!yellow && shown.empty())
            return;  // the page, shown as the first key read finds none
        (yellow ? shown : hidden).push_back(host.now());
    };
    int waits = 0;
    host.onWait = [&](screen::TimePoint, screen::Wake wake) {
        if (wake == screen::Wake::Never && ++waits == 2 * kCycles - 3)
            host.push(character('x'));
    };
    promo::TitleScreen(pc).titleScreen();

    // Each cycle is 760 ms on one time line from the first prompt: a frame
    // comes 1 ms late, as the host woke late, but the lateness never adds up.
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kCycles));
    ASSERT_EQ(hidden.size(), static_cast<std::size_t>(kCycles));
    const screen::TimePoint line = shown[0];
    EXPECT_EQ(hidden[0], line + 160ms + 1ms);
    for (int cycle = 1; cycle < kCycles; ++cycle) {
        EXPECT_EQ(shown[static_cast<std::size_t>(cycle)], line + cycle * 760ms + 1ms) << "cycle " << cycle;
        EXPECT_EQ(hidden[static_cast<std::size_t>(cycle)], line + cycle * 760ms + 160ms + 1ms) << "cycle " << cycle;
    }
    EXPECT_EQ(host.now(), line + kCycles * 760ms + 1ms);
}

TEST(TitleScreen, LeavingForTheGameClearsTheTitlePage)
{
    TitleRun title({character('x')});
    title.harness.game.titleScreen();
    const screen::Display& display = title.harness.pc.display;
    EXPECT_EQ(testing::coloursIn(display, 30, 40, 622, 399), std::set<int>{screen::kBlack});
    EXPECT_EQ(display.viewportTopLeft(), (screen::Pixel{30, 40}));
    EXPECT_EQ(display.viewportBottomRight(), (screen::Pixel{622, 399}));
    EXPECT_EQ(display.foregroundColour(), screen::kWhite);
    // The frame stays until the game clears the screen.
    EXPECT_EQ(display.pixel(5, 5), screen::kBlue);
}

TEST(TitleScreen, ExtendedKeysStartTheGame)
{
    for (const HostInputCode code : {HostInputCode::Up, HostInputCode::F1, HostInputCode::Delete}) {
        GameHarness harness({key(code), key(HostInputCode::Escape)}, Start::AtTitle);
        EXPECT_EQ(harness.run(), 0);
        EXPECT_TRUE(harness.pc.trap.armed());
        ASSERT_EQ(harness.screenAtKey.size(), 2u);
        // Play read the Esc on the board: the advertising panel's yellow pixel.
        EXPECT_EQ(harness.screenAtKey[1].pixel(500, 68), screen::kYellow);
    }
}

// Counts every file the game opens.
struct CountingFileSystem : screen::FileSystem {
    int open(const char* path, int flags, mode_t mode) override
    {
        ++opens;
        return screen::FileSystem::open(path, flags, mode);
    }
    int opens = 0;
};

TEST(TitleScreen, EscGoesStraightToTheClosingScreens)
{
    GameHarness harness({key(HostInputCode::Escape), character('q')}, Start::AtTitle);
    harness.pc.keyboard.setStatusByte(screen::kNumLockBit);
    CountingFileSystem files;
    harness.pc.files.setFileSystem(files);

    EXPECT_EQ(harness.run(), 0);
    EXPECT_EQ(harness.pc.display.mode(), screen::Mode::Text);
    EXPECT_FALSE(harness.game.lockStates().numLockChanged());
    EXPECT_FALSE(harness.game.lockStates().capsLockChanged());
    EXPECT_EQ(harness.pc.keyboard.statusByte(), screen::kNumLockBit);
    EXPECT_FALSE(harness.pc.trap.armed());
    EXPECT_EQ(files.opens, 0);
    // The closing screen's key wait shows the title frame, never a board.
    ASSERT_EQ(harness.screenAtKey.size(), 2u);
    const screen::Display& closing = harness.screenAtKey[1];
    EXPECT_EQ(closing.pixel(5, 40), screen::kBlue);
    EXPECT_TRUE(testing::cellShows(closing, 5, 1, 219, screen::kGreen));
}

}  // namespace
}  // namespace xword::flow
