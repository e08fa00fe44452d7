/*
 * Runs parseKeyScript over two tables: one of scripts that parse, checked through the text
 * describe makes of their keys, and one of scripts that fail, checked by their exact error. Both
 * tests use EXPECT checks, which let the loop go on, so a failing row does not hide the rows after
 * it.
 */
#include <gtest/gtest.h>

#include "platform/headless/key_script.hpp"
#include "support/host_keys.hpp"

namespace {

using xword::platform::parseKeyScript;
using xword::testing::describe;

struct ScriptCase {
    const char* script;
    const char* keys;
};

// Spaces, tabs and line ends part the names, # drops the rest of its line, and an upper-case
// letter comes with shift. In the last row 0639 reads as 639: a leading zero does not change a
// coordinate.
const ScriptCase kScripts[] = {
    {"", ""},
    {"UP DOWN LEFT RIGHT", "Up Down Left Right"},
    {"HOME END PGUP PGDN INS DEL", "Home End PageUp PageDown Insert Delete"},
    {"ESC ENTER TAB BACKSPACE", "Escape Enter Tab Backspace"},
    {"SPACE BACKSLASH SLASH", "' ' '\\' '/'"},
    {"a z A Z 0 9", "'a' 'z' 'A'+shift 'Z'+shift '0' '9'"},
    {"F1 F10 F11 F12", "F1 F10 F11 F12"},
    {"KP0 KP5 KP9 KPPERIOD", "Keypad0 Keypad5 Keypad9 KeypadPeriod"},
    {"KPENTER KPPLUS KPMINUS KPMULTIPLY KPDIVIDE", "KeypadEnter KeypadPlus KeypadMinus KeypadMultiply KeypadDivide"},
    {"NUMLOCK CAPSLOCK", "NumLock CapsLock"},
    {"  x\n\ty\r\n", "'x' 'y'"},
    {"# the title screen\nSPACE  # leave it\nq", "' ' 'q'"},
    {"CLICK:0,0 UP CLICK:130,270 CLICK:0639,479", "PointerPress(0,0) Up PointerPress(130,270) PointerPress(639,479)"},
};

TEST(KeyScript, NamesGiveTheirKeys)
{
    for (const ScriptCase& example : kScripts) {
        const auto script = parseKeyScript(example.script);
        EXPECT_TRUE(script.ok()) << example.script << ": " << script.error;
        EXPECT_EQ(describe(script.keys), example.keys) << "script: " << example.script;
    }
}

struct ErrorCase {
    const char* script;
    const char* error;
};

// Names must match in case, and a bad word is quoted whole: a comma parts no names, so ESC,ENTER
// is one unknown name.
const ErrorCase kErrors[] = {
    {"UP FOO DOWN", "unknown key name 'FOO'"},
    {"up", "unknown key name 'up'"},
    {"F13", "unknown key name 'F13'"},
    {"KP10", "unknown key name 'KP10'"},
    {"a ?", "unknown key name '?'"},
    {"ESC,ENTER", "unknown key name 'ESC,ENTER'"},
    {"CLICK:12", "unknown key name 'CLICK:12'"},
    {"CLICK:,5", "unknown key name 'CLICK:,5'"},
    {"CLICK:1,2,3", "unknown key name 'CLICK:1,2,3'"},
    {"CLICK:-1,5", "unknown key name 'CLICK:-1,5'"},
    {"CLICK:10000,5", "unknown key name 'CLICK:10000,5'"},
    {"click:1,2", "unknown key name 'click:1,2'"},
};

TEST(KeyScript, UnknownNameIsNamedInTheError)
{
    for (const ErrorCase& example : kErrors) {
        const auto script = parseKeyScript(example.script);
        EXPECT_FALSE(script.ok()) << example.script;
        EXPECT_EQ(script.error, example.error);
        // UP FOO DOWN gives no keys at all, although UP comes before the bad name.
        EXPECT_TRUE(script.keys.empty()) << example.script;
    }
}

}  // namespace
