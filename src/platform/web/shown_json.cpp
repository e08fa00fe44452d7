/*
 * Builds two JSON objects by appending to one string each, without a JSON library. The small
 * helpers write a name with its value and no comma, so the callers place the separators and
 * braces, and the order of calls is the order of the fields. Free text goes through appendString,
 * which does the escaping.
 */
#include "platform/web/shown_json.hpp"

#include <string_view>

namespace xword::platform {

namespace {

// Text as a JSON string; the game's texts are printable ASCII, and any other
// byte is written as a question mark.
void appendString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        // Quote and backslash are caught before the printable range, which also contains them;
        // unescaped they would end or corrupt the string. A byte from 0x80 up fails the next test
        // whether char is signed or not, so a two-byte UTF-8 letter becomes two question marks.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c >= 0x20 && c < 0x7F) {
            out += c;
        } else {
            out += '?';
        }
    }
    out += '"';
}

void appendField(std::string& out, std::string_view name, int value)
{
    // The name is not escaped, so it must be free of quotes and backslashes, as the literals
    // passed here are. The name "row" with value 1 gives "row":1.
    out += '"';
    out += name;
    out += "\":";
    out += std::to_string(value);
}

void appendClue(std::string& out, std::string_view name, const screen::ShownClue& clue)
{
    out += '"';
    out += name;
    out += "\":{";
    appendField(out, "number", clue.clueNumber);
    out += ",\"text\":";
    appendString(out, clue.text);
    out += ",\"letters\":";
    appendString(out, clue.filled());
    out += ',';
    appendField(out, "square", clue.currentSquare);
    out += '}';
}

// The name of a scene in the JSON text.
std::string_view sceneName(screen::Scene scene)
{
    using enum screen::Scene;
    switch (scene) {
    case Title: return "title";
    case Board: return "board";
    case Solution: return "solution";
    case ContinuePrompt: return "continue-prompt";
    case SavePrompt: return "save-prompt";
    case SaveFailed: return "save-failed";
    case Closing: return "closing";
    case Credits: return "credits";
    }
    // Reached only by a value outside the cases above; with no default label, compilers can warn
    // when a new scene lacks a name.
    return "title";
}

void appendNamedString(std::string& out, std::string_view name, std::string_view text)
{
    out += '"';
    out += name;
    out += "\":";
    appendString(out, text);
}

void appendToldClue(std::string& out, std::string_view name, const ToldClue& clue)
{
    out += '"';
    out += name;
    out += "\":{";
    appendNamedString(out, "line", clue.line);
    out += ',';
    appendNamedString(out, "letters", clue.letters);
    out += '}';
}

}  // namespace

std::string toldJson(const Told& told)
{
    std::string out = "{";
    appendNamedString(out, "said", told.said);
    out += ',';
    appendNamedString(out, "label", told.label);
    out += ',';
    appendToldClue(out, "across", told.across);
    out += ',';
    appendToldClue(out, "down", told.down);
    out += ",\"text\":[";
    // The comma goes before each element but the first, so an empty list gives [] and none trails,
    // which JSON forbids.
    for (std::size_t k = 0; k < told.screenText.size(); ++k) {
        if (k > 0)
            out += ',';
        appendString(out, told.screenText[k]);
    }
    out += "],";
    appendNamedString(out, "keys", told.keys);
    out += '}';
    return out;
}

std::string shownJson(const screen::ShownGame& shown)
{
    std::string out = "{\"scene\":";
    appendString(out, sceneName(shown.scene()));
    const screen::ShownCell cell = shown.currentCell();
    out += ',';
    appendField(out, "cell", cell.cell);
    out += ',';
    appendField(out, "row", cell.row);
    out += ',';
    appendField(out, "column", cell.column);
    out += ',';
    appendClue(out, "across", shown.acrossClue());
    out += ',';
    appendClue(out, "down", shown.downClue());
    out += '}';
    return out;
}

}  // namespace xword::platform
