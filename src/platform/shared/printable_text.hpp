#pragma once
// Text from outside the program (an argument, a folder's name) made safe to
// echo on a terminal: a complaint about it shows it without letting its
// control bytes move the cursor, ring the bell or garble the screen.

#include <string>
#include <string_view>

namespace xword::platform {

// The text with every byte that is not printable ASCII written as \xNN.
std::string printable(std::string_view text);

}  // namespace xword::platform
