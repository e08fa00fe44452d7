#include "platform/shared/narration.hpp"

#include <array>
#include <utility>

namespace xword::platform {

namespace {

using screen::Scene;

// The code page 437 arrows of the key help, said by their direction.
struct GlyphWord {
    char glyph;
    std::string_view word;
};
constexpr std::array<GlyphWord, 4> kGlyphWords = {{
    {'\x18', "up"},
    {'\x19', "down"},
    {'\x1A', "right"},
    {'\x1B', "left"},
}};

// Prices are written with two small raised zeros for their cents.
constexpr std::string_view kRaisedZeros = "\xA7\xA7";

std::string_view glyphWord(char glyph)
{
    for (const GlyphWord& entry : kGlyphWords) {
        if (entry.glyph == glyph)
            return entry.word;
    }
    return {};
}

void appendWord(std::string& out, std::string_view word)
{
    if (!out.empty() && out.back() != ' ')
        out += ' ';
    out += word;
    out += ' ';
}

// Ends a line as a sentence: a full stop unless it has its own ending.
std::string sentence(std::string line)
{
    if (line.empty())
        return line;
    const char last = line.back();
    if (last != '.' && last != '?' && last != '!' && last != ':')
        line += '.';
    return line;
}

// Sentences, one after another.
void appendSentence(std::string& out, std::string_view text)
{
    if (text.empty())
        return;
    if (!out.empty())
        out += ' ';
    out += text;
}

std::string_view directionName(bool across)
{
    return across ? "Across" : "Down";
}

std::string letterName(char letter)
{
    return letter == ' ' ? std::string("blank") : std::string(1, letter);
}

// "O D blank blank".
std::string spelled(const screen::ShownClue& clue)
{
    std::string out;
    for (const char letter : clue.filled()) {
        if (!out.empty())
            out += ' ';
        out += letterName(letter);
    }
    return out;
}

std::string lettersLine(const screen::ShownClue& clue)
{
    return std::to_string(clue.length) + " letters: " + spelled(clue);
}

ToldClue toldClue(const screen::ShownClue& clue, std::string_view text, bool across)
{
    const std::string_view name = directionName(across);
    if (clue.clueNumber == 0)
        return {.line = std::string("No ") + (across ? "across" : "down") + " word here", .letters = {}};
    return {.line = std::to_string(clue.clueNumber) + " " + std::string(name) + ": " + readable(text),
            .letters = lettersLine(clue)};
}

// A word just entered: "1 Down, Mean, 6 letters: O blank blank blank blank
// blank, on letter 1."
std::string enteredWord(const screen::ShownClue& clue, std::string_view text, bool across)
{
    std::string out = std::to_string(clue.clueNumber) + " " + std::string(directionName(across)) +
                      ", " + readable(text) + ", " + lettersLine(clue);
    if (clue.currentSquare >= 0)
        out += ", on letter " + std::to_string(clue.currentSquare + 1);
    return out + ".";
}

// A word the cursor stays in: "Letter 2 of 4 across."
std::string stayedInWord(const screen::ShownClue& clue, bool across)
{
    return "Letter " + std::to_string(clue.currentSquare + 1) + " of " + std::to_string(clue.length) + " " +
           (across ? "across" : "down") + ".";
}

// The letter in the cell under the cursor, as its words hold it.
char currentLetter(const ShownValues& shown)
{
    for (const screen::ShownClue* clue : {&shown.across, &shown.down}) {
        if (clue->clueNumber != 0 && clue->currentSquare >= 0 && clue->currentSquare < clue->length)
            return clue->letters[static_cast<std::size_t>(clue->currentSquare)];
    }
    return ' ';
}

std::string cellLine(const ShownValues& shown)
{
    return "Row " + std::to_string(shown.cell.row) + ", column " + std::to_string(shown.cell.column) + ": " +
           letterName(currentLetter(shown)) + ".";
}

// The words of the cell: each one said whole when it is new, by its
// position when the cursor stays in it, as gone when the cell has none this
// way; `before` is the frame before on the board, if any.
std::string wordsOfCell(const ShownValues& shown, const ShownValues* before)
{
    std::string out;
    for (const bool across : {true, false}) {
        const screen::ShownClue& clue = across ? shown.across : shown.down;
        const std::string& text = across ? shown.acrossText : shown.downText;
        const screen::ShownClue* was = before ? (across ? &before->across : &before->down) : nullptr;
        if (clue.clueNumber == 0) {
            if (!was || was->clueNumber != 0)
                appendSentence(out, std::string("No ") + (across ? "across" : "down") + " word.");
        } else if (was && was->clueNumber == clue.clueNumber) {
            appendSentence(out, stayedInWord(clue, across));
        } else {
            appendSentence(out, enteredWord(clue, text, across));
        }
    }
    return out;
}

std::string keysLine(const std::vector<std::string>& keyHelp)
{
    if (keyHelp.empty())
        return {};
    std::string out = "Keys:";
    for (const std::string& line : keyHelp)
        appendSentence(out, sentence(readable(line)));
    return out;
}

// "Row 1: black black O D O R black B A T H black black."
std::vector<std::string> solutionParagraphs(const std::vector<std::string>& rows)
{
    std::vector<std::string> paragraphs;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::string line = "Row " + std::to_string(row + 1) + ":";
        for (const char square : rows[row])
            line += ' ' + (square == ' ' ? std::string("black") : std::string(1, square));
        paragraphs.push_back(line + ".");
    }
    return paragraphs;
}

std::string_view answerSaid(Scene before, Scene now, screen::Answer answer)
{
    using enum screen::Answer;
    if (before == Scene::SavePrompt && now == Scene::Closing)
        return answer == Saved ? "Saved." : "Not saved.";
    if (before == Scene::ContinuePrompt && now == Scene::Board)
        return answer == Continued ? "Continued." : "Renewed.";
    if (before == Scene::SaveFailed && now == Scene::Board)
        return "Back to the board.";
    return {};
}

std::string_view sceneLabel(Scene scene)
{
    switch (scene) {
    case Scene::Title: return "The title page";
    case Scene::Board: return "The board";
    case Scene::Solution: return "The solution beside the grid";
    case Scene::ContinuePrompt:
    case Scene::SavePrompt: return "The board, asking";
    case Scene::SaveFailed: return "The board, saying";
    case Scene::Closing: return "The closing screen";
    case Scene::Credits: return "The credits";
    }
    return {};
}

ShownValues valuesOf(const screen::ShownGame& shown)
{
    ShownValues values{.scene = shown.scene(),
                       .cell = shown.currentCell(),
                       .across = shown.acrossClue(),
                       .down = shown.downClue(),
                       .acrossText = {},
                       .downText = {},
                       .answer = shown.answer()};
    // The texts are kept as copies: the next frame is compared with these.
    values.acrossText = std::string(values.across.text);
    values.downText = std::string(values.down.text);
    values.across.text = {};
    values.down.text = {};
    return values;
}

bool sameLetters(const screen::ShownClue& a, const screen::ShownClue& b)
{
    return a.clueNumber == b.clueNumber && a.filled() == b.filled() && a.currentSquare == b.currentSquare;
}

// The picture's label: the screen, and on the board the cell, at a prompt
// its question.
std::string labelOf(const ShownValues& now, const std::vector<std::string>& lines)
{
    std::string label(sceneLabel(now.scene));
    if (now.scene == Scene::Board)
        label += ", row " + std::to_string(now.cell.row) + ", column " + std::to_string(now.cell.column);
    else if (!lines.empty() &&
             (now.scene == Scene::ContinuePrompt || now.scene == Scene::SavePrompt || now.scene == Scene::SaveFailed))
        label += ": " + readable(lines.front());
    return label;
}

// What a new screen says: the answer that led to it, then the screen in
// full; the board its keys when play begins, the cell and its words.
std::string saidOfANewScreen(const Told& told, const std::optional<ShownValues>& before, const ShownValues& now)
{
    std::string said;
    if (before)
        appendSentence(said, answerSaid(before->scene, now.scene, now.answer));
    if (now.scene == Scene::Board) {
        if (!before || before->scene == Scene::Title || before->scene == Scene::ContinuePrompt)
            appendSentence(said, told.keys);
        appendSentence(said, cellLine(now));
        appendSentence(said, wordsOfCell(now, nullptr));
        return said;
    }
    if (now.scene == Scene::Solution)
        appendSentence(said, "The solution, row by row:");
    for (const std::string& paragraph : told.screenText)
        appendSentence(said, paragraph);
    if (now.scene == Scene::Credits)
        appendSentence(said, "Press any key.");
    return said;
}

// What the board says after a key: a move, or a letter typed or erased in
// the same cell.
std::string saidOnTheBoard(const ShownValues& before, const ShownValues& now)
{
    std::string said;
    if (before.cell.cell != now.cell.cell) {
        appendSentence(said, cellLine(now));
        appendSentence(said, wordsOfCell(now, &before));
    } else if (!sameLetters(before.across, now.across) || !sameLetters(before.down, now.down)) {
        const char letter = currentLetter(now);
        appendSentence(said, letter == ' ' ? std::string("Blank.") : std::string(1, letter) + ".");
    }
    return said;
}

}  // namespace

std::string readable(std::string_view line)
{
    std::string out;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (line.substr(at).starts_with(kRaisedZeros)) {
            out += ".00";
            ++at;
        } else if (const std::string_view word = glyphWord(c); !word.empty()) {
            appendWord(out, word);
        } else if (c == ' ') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else if (c >= 0x21 && c < 0x7F) {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

Told Narration::tell(const screen::ShownGame& shown)
{
    const ShownValues now = valuesOf(shown);
    const std::optional<ShownValues> before = std::exchange(previous_, now);
    const std::vector<std::string> lines = shown.shownLines();

    Told told;
    told.label = labelOf(now, lines);
    // The key help is under the grid on every screen of the board.
    told.keys = keysLine(shown.keyHelpLines());
    if (!told.keys.empty()) {
        told.across = toldClue(now.across, now.acrossText, true);
        told.down = toldClue(now.down, now.downText, false);
    }
    told.screenText = solutionParagraphs(shown.solutionRows());
    for (const std::string& line : lines)
        told.screenText.push_back(sentence(readable(line)));

    if (!before || before->scene != now.scene)
        told.said = saidOfANewScreen(told, before, now);
    else if (now.scene == Scene::Board)
        told.said = saidOnTheBoard(*before, now);
    return told;
}

}  // namespace xword::platform
