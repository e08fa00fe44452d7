#pragma once
// The save-file reader run over arbitrary bytes, checking what the player
// would get: the fuzz target's body, replayed over its corpus by the tests.
//
// For each answer to the continue prompt (C and R, or just one when the file
// is no saved game) the game is set up as at start, restores a save file
// holding `bytes`, and then saves again. What the
// reader makes of the bytes is compared with the file format:
// - line 1 runs to the first CR (or the end), NUL bytes dropped; character k
//   is cell k, character 255 and a missing character stand for an empty cell;
// - the prompt comes when line 1 exists and is short or holds anything but
//   character 255; a file too big for a save, or empty, is no saved game;
// - play starts on cell 1, or after C on the saved cell when that is 1 to 125;
// - the save written afterwards is exactly the record of the cells and the
//   cursor's number line, and reading it back continues the same game.

#include <algorithm>
#include <string>
#include <string_view>

#include "flow/game.hpp"
#include "support/memory_file_system.hpp"
#include "platform/headless/headless_host.hpp"
#include "support/host_keys.hpp"

namespace xword::testing {

struct SaveReaderOutcome {
    std::array<std::string, puzzle::kCellCount + 1> cells{};
    int currentCell = 0;
    bool resumed = false;
    std::string written;  // the save file after the save; "" when none
    std::string failure;  // "" when the run held together
};

// Sets the game up, restores the save held in `files` answering `answer`
// to a prompt, checks the start of play and then saves with Y.
inline SaveReaderOutcome restoreAndSave(MemoryFileSystem& files, char answer)
{
    SaveReaderOutcome outcome;
    platform::HeadlessHost host({character(answer), character('Y')});
    screen::Pc pc(host);
    pc.files.setFileSystem(files);
    flow::Game game(pc);
    try {
        pc.display.selectGraphicsMode();
        game.setUp();
        game.armErrorTrap();
        const bool resumed = game.restoreSavedGame();
        game.startPlay(resumed);
        for (int k = 1; k <= puzzle::kCellCount; ++k)
            outcome.cells[static_cast<std::size_t>(k)] = game.grid().contents(k);
        outcome.currentCell = game.cursor().currentCell();
        outcome.resumed = resumed;
        // With no prompt shown the answer is ignored by the save prompt.
        game.savePrompt();
        outcome.failure = "the save prompt returned";
    } catch (const screen::ProgramEnd& end) {
        if (end.exitCode != 0)
            outcome.failure = "the program ended with exit code " + std::to_string(end.exitCode);
    }
    if (files.openCount() != 0)
        outcome.failure = "a file was left open";
    if (files.files.size() != 1)
        outcome.failure = "the directory holds " + std::to_string(files.files.size()) + " files";
    if (const auto found = files.files.find("xword11.sav"); found != files.files.end())
        outcome.written = found->second;
    return outcome;
}

// Empty when the reader and the writer did what the file format says.
inline std::string checkSaveReader(std::string_view bytes)
{
    // What the file says, read independently of the game.
    const bool readable = !bytes.empty() && bytes.size() <= screen::FileChannel::kMaxInputBytes;
    std::string line;
    for (const char c : bytes.substr(0, bytes.find('\r')))
        if (c != '\0')
            line += c;
    std::array<std::string, puzzle::kCellCount + 1> cells{};
    bool hasContent = false;
    for (std::size_t k = 1; k <= puzzle::kCellCount; ++k) {
        const bool present = k <= line.size();
        if (!present || line[k - 1] != '\xFF')
            hasContent = true;
        if (present && line[k - 1] != '\xFF')
            cells[k] = std::string(1, line[k - 1]);
    }
    const bool prompted = readable && hasContent;

    for (const char answer : {'C', 'R'}) {
        // Without a prompt the answer changes nothing.
        if (!prompted && answer == 'R')
            break;
        MemoryFileSystem files;
        files.files["xword11.sav"] = std::string(bytes);
        const SaveReaderOutcome outcome = restoreAndSave(files, answer);
        const std::string which = std::string(" (answer ") + answer + ")";
        if (!outcome.failure.empty())
            return outcome.failure + which;

        const bool continued = prompted && answer == 'C';
        if (outcome.resumed != continued)
            return std::string(outcome.resumed ? "play resumed" : "play did not resume") + which;
        if (!puzzle::isCell(outcome.currentCell))
            return "play starts on cell " + std::to_string(outcome.currentCell) + which;
        if (!continued && outcome.currentCell != 1)
            return "a fresh game starts on cell " + std::to_string(outcome.currentCell) + which;
        for (std::size_t k = 1; k <= puzzle::kCellCount; ++k) {
            const std::string& expected = continued ? cells[k] : std::string();
            if (outcome.cells[k] != expected)
                return "cell " + std::to_string(k) + " holds the wrong character" + which;
        }

        std::string record;
        for (std::size_t k = 1; k <= puzzle::kCellCount; ++k)
            record += outcome.cells[k].empty() ? std::string(1, '\xFF') : outcome.cells[k];
        const std::string expectedFile = record + "\r\n " + std::to_string(outcome.currentCell) + " \r\n";
        if (outcome.written != expectedFile)
            return "the save written afterwards is not the grid and the cursor's cell" + which;

        // The save just written continues exactly the game it was made from;
        // one of an empty grid is no saved game.
        if (continued) {
            MemoryFileSystem again;
            again.files["xword11.sav"] = outcome.written;
            const SaveReaderOutcome next = restoreAndSave(again, 'C');
            if (!next.failure.empty())
                return next.failure + " (reading the save back)";
            const bool empty = std::all_of(outcome.cells.begin() + 1, outcome.cells.end(),
                                           [](const std::string& cell) { return cell.empty(); });
            if (next.cells != outcome.cells || next.currentCell != (empty ? 1 : outcome.currentCell))
                return "the save read back is not the game saved";
        }
    }
    return {};
}

}  // namespace xword::testing
