#pragma once
// Key scripts: the keys a headless run types, written as names.
//
// A script is a sequence of names separated by white space; `#` starts a
// comment that runs to the end of its line. The names:
//   UP DOWN LEFT RIGHT HOME END PGUP PGDN INS DEL   the cursor keys
//   ESC ENTER TAB BACKSPACE SPACE BACKSLASH SLASH   the named keys
//   a .. z, A .. Z, 0 .. 9                         typed characters ('A' with Shift)
//   F1 .. F12                                      function keys
//   KP0 .. KP9 KPPERIOD KPENTER KPPLUS KPMINUS KPMULTIPLY KPDIVIDE   keypad keys
//   NUMLOCK CAPSLOCK                               the lock keys
//   CLICK:x,y                                      a left click (or tap) on the screen
//                                                  pixel (x, y) of the 640x480 screen

#include <string>
#include <string_view>
#include <vector>

#include "screen/host.hpp"

namespace xword::platform {

struct KeyScript {
    std::vector<screen::HostInput> keys;
    std::string error;  // empty when the whole script was understood

    bool ok() const { return error.empty(); }
};

// Reads a script; on an unknown name `error` names the token and `keys` is empty.
KeyScript parseKeyScript(std::string_view text);

}  // namespace xword::platform
