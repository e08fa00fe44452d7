#pragma once
// The game's account of what a frame shows (screen/shown.hpp) as the JSON
// text the page reads:
//
//   {"scene":"board","cell":9,"row":1,"column":9,
//    "across":{"number":9,"text":"...","letters":"OD    ","square":2},
//    "down":{"number":1,"text":"Mean","letters":"O     ","square":-1}}
//
// Scenes are named "title", "board", "solution", "continue-prompt",
// "save-prompt", "save-failed", "closing" and "credits". An empty clue box
// has number 0, and an empty text and letters; a letter of "letters" is ' '
// for an empty square; "square" is -1 when the cursor is not in the word.

//
// What the narration tells of the frame (platform/narration.hpp) is a second
// object, the words the page places:
//
//   {"said":"O.","label":"The board, row 1, column 3",
//    "across":{"line":"1 Across: Scent","letters":"4 letters: O blank blank blank"},
//    "down":{"line":"1 Down: Mean","letters":"..."},
//    "text":["This.","Advertising.", ...],"keys":"Keys: ..."}

#include <string>

#include "platform/shared/narration.hpp"
#include "screen/shown.hpp"

namespace xword::platform {

// The account as one JSON object.
std::string shownJson(const screen::ShownGame& shown);

// What the narration tells of a frame, as one JSON object.
std::string toldJson(const Told& told);

}  // namespace xword::platform
