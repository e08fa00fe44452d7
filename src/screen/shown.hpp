#pragma once
// The game's own account of what its picture shows, for a host that tells
// it in words as well (a page's clue text and its screen reader).
//
// The game hands a ShownGame with every frame it presents; the host reads
// from it only what it tells, at the moment the frame is shown, so a host
// that tells nothing pays nothing and a host that tells something reads the
// state the picture was drawn from. Nothing here is ever read from pixels.
//
// Units: cells are the puzzle's cell indexes 1 to 125 (0 for none), rows and
// columns of the grid count from 1 at the top left, squares of a word count
// from 0 at its first letter.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xword::screen {

// Which screen the picture is.
enum class Scene : std::uint8_t {
    Title,           // the title page, blinking "Press Any Key..."
    Board,           // the board in play
    Solution,        // the solution beside the grid, until any key
    ContinuePrompt,  // "Want To Continue OR Renew", C or R
    SavePrompt,      // "Want To Save?", Y or N
    SaveFailed,      // "Save Failed", until any key
    Closing,         // the graphics closing screen, until any key
    Credits,         // the text-mode credits the program ends on
};

// The longest word a clue box can stand for: a whole row or column.
inline constexpr int kMaxShownWordLength = 13;

// One clue box as the board shows it, and its word as the player filled it.
struct ShownClue {
    int clueNumber = 0;     // 0: the box is empty, the cell has no word this way
    std::string_view text;  // the clue text in the box
    // The word's letters in order, ' ' for an empty square.
    std::array<char, kMaxShownWordLength> letters{};
    int length = 0;
    // The square of the word under the cursor; -1 when the cursor is not in it.
    int currentSquare = -1;

    std::string_view filled() const { return {letters.data(), static_cast<std::size_t>(length)}; }
};

// How the player last answered a prompt, until the next one is asked.
enum class Answer : std::uint8_t {
    None,
    Continued,  // C at "Want To Continue OR Renew"
    Renewed,    // R there
    Saved,      // Y at "Want To Save?", and the save is in place
    NotSaved,   // N there
};

// The cell under the cursor.
struct ShownCell {
    int cell = 0;
    int row = 0;
    int column = 0;
};

class ShownGame {
public:
    virtual Scene scene() const = 0;
    virtual ShownCell currentCell() const = 0;
    // The clue boxes below the grid: what the board shows in them now.
    virtual ShownClue acrossClue() const = 0;
    virtual ShownClue downClue() const = 0;
    // The texts the screen shows besides the grid's letters and the clue
    // boxes, line by line in reading order (segment lines, see
    // screen/text_segments.hpp), in code page 437: the title page; on the
    // board the advertising panel, or the prompt box over the panel; the
    // solution panel's own line; the closing screens.
    virtual std::vector<std::string> shownLines() const = 0;
    // The key help under the grid, line by line, on every scene of the
    // board; none elsewhere.
    virtual std::vector<std::string> keyHelpLines() const = 0;
    // Only while the solution is shown: its rows from the top, a character
    // for each square from the left, ' ' for a black square.
    virtual std::vector<std::string> solutionRows() const = 0;
    virtual Answer answer() const = 0;

protected:
    ~ShownGame() = default;
};

}  // namespace xword::screen
