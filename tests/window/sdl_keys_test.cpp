/*
 * Feeds made-up SDL events to a key translator and compares the keys it queues, written out as one
 * string, with the string expected. SDL reports a key press and the character it types as separate
 * events, so many rows pair a key down with a text, and the pair must come out as one key. Small
 * builders make the events, and a table lists them in the order they arrive. The translator
 * remembers things from one event to the next, so the order within a row is part of the case.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <deque>
#include <vector>

#include "platform/window/sdl_keys.hpp"
#include "support/host_keys.hpp"
#include "support/sdl_events.hpp"

namespace {

using xword::platform::SdlKeyTranslator;
using xword::testing::blankEvent;
using xword::testing::describe;
using xword::testing::keyEvent;

// The last argument of keyEvent is the repeat count, 0 here for the press itself.
SDL_Event down(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE)
{
    return keyEvent(SDL_KEYDOWN, scancode, modifiers, 0);
}

// SDL reports a key kept down as further key downs with a nonzero repeat. A held arrow or letter
// gives its key again, but a held lock key must not, or it would toggle back and forth.
SDL_Event held(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE)
{
    return keyEvent(SDL_KEYDOWN, scancode, modifiers, 1);
}

// A key up queues a letter whose text never came: in the row with the dead key and Shift, 'Z' can
// only come out here.
SDL_Event up(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE)
{
    return keyEvent(SDL_KEYUP, scancode, modifiers, 0);
}

// A key down of a letter key, with the letter the layout puts on it.
SDL_Event letter(SDL_Scancode scancode, SDL_Keycode letterOnKey, Uint16 modifiers = KMOD_NONE)
{
    SDL_Event event = down(scancode, modifiers);
    // The scancode says where the key is, the key code what the layout puts there. With
    // SDL_SCANCODE_Y and SDLK_z the key falls back to 'z' when no usable text follows.
    event.key.keysym.sym = letterOnKey;
    return event;
}

SDL_Event text(const char* utf8)
{
    SDL_Event event = blankEvent(SDL_TEXTINPUT);
    // The text is UTF-8. The bound leaves the array's last byte as blankEvent made it.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

// One row of the table: the events in order of arrival and what they must come to.
struct TranslationCase {
    const char* what;
    std::vector<SDL_Event> events;
    // In the form describe() writes: keys separated by spaces, printable characters in quotes,
    // others as "char" and their code, and "+shift" behind a shifted key. Nothing at all when no
    // key is due.
    const char* keys;
};

TEST(SdlKeyTranslator, EachHostKeyPressGivesOneKey)
{
    // A letter's key down waits for its text. Text in the code page wins: C3 A9 is U+00E9 and
    // gives char 130. If the text isn't in the code page, the letter on the key is used, so C5 BA
    // on the Z key gives 'z', but not with AltGr, where the euro sign gives nothing. Without text,
    // the letter comes at the key up or the next key down, and late text doesn't give it twice.
    // Keypad text is dropped, but only the key's own: after Keypad7 without text, the "c" of the
    // next key still counts.
    const TranslationCase cases[] = {
        {"letter", {down(SDL_SCANCODE_A), text("a"), up(SDL_SCANCODE_A)}, "'a'"},
        {"letter with shift",
         {down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), down(SDL_SCANCODE_A, KMOD_LSHIFT), text("A"),
          up(SDL_SCANCODE_A, KMOD_LSHIFT), up(SDL_SCANCODE_LSHIFT)},
         "'A'+shift"},
        {"space", {down(SDL_SCANCODE_SPACE), text(" ")}, "' '"},
        {"backslash and slash", {down(SDL_SCANCODE_BACKSLASH), text("\\"), down(SDL_SCANCODE_SLASH), text("/")},
         "'\\' '/'"},
        {"accented letter in the code page", {down(SDL_SCANCODE_E), text("\xC3\xA9")}, "char 130"},
        {"box drawing in the code page", {text("\xE2\x95\x94")}, "char 201"},
        {"character the code page lacks", {down(SDL_SCANCODE_E), text("\xE2\x82\xAC")}, ""},
        {"text of several characters", {text("ok")}, "'o' 'k'"},
        {"held key repeats", {down(SDL_SCANCODE_B), text("b"), held(SDL_SCANCODE_B), text("b")}, "'b' 'b'"},
        {"arrows",
         {down(SDL_SCANCODE_UP), down(SDL_SCANCODE_DOWN), down(SDL_SCANCODE_LEFT), down(SDL_SCANCODE_RIGHT)},
         "Up Down Left Right"},
        {"held arrow repeats", {down(SDL_SCANCODE_LEFT), held(SDL_SCANCODE_LEFT)}, "Left Left"},
        {"cursor block",
         {down(SDL_SCANCODE_HOME), down(SDL_SCANCODE_END), down(SDL_SCANCODE_PAGEUP), down(SDL_SCANCODE_PAGEDOWN),
          down(SDL_SCANCODE_INSERT), down(SDL_SCANCODE_DELETE)},
         "Home End PageUp PageDown Insert Delete"},
        {"named keys and the text they may carry",
         {down(SDL_SCANCODE_ESCAPE), text("\x1B"), down(SDL_SCANCODE_RETURN), text("\r"),
          down(SDL_SCANCODE_BACKSPACE), down(SDL_SCANCODE_TAB, KMOD_RSHIFT)},
         "Escape Enter Backspace Tab+shift"},
        {"function keys", {down(SDL_SCANCODE_F1), down(SDL_SCANCODE_F10), down(SDL_SCANCODE_F11), down(SDL_SCANCODE_F12)},
         "F1 F10 F11 F12"},
        {"keypad digit and its text", {down(SDL_SCANCODE_KP_1, KMOD_NUM), text("1")}, "Keypad1"},
        {"keypad point and its text", {down(SDL_SCANCODE_KP_PERIOD, KMOD_NUM), text(".")}, "KeypadPeriod"},
        {"keypad operators and their text",
         {down(SDL_SCANCODE_KP_PLUS), text("+"), down(SDL_SCANCODE_KP_MINUS), text("-"), down(SDL_SCANCODE_KP_MULTIPLY),
          text("*"), down(SDL_SCANCODE_KP_DIVIDE), text("/"), down(SDL_SCANCODE_KP_ENTER)},
         "KeypadPlus KeypadMinus KeypadMultiply KeypadDivide KeypadEnter"},
        {"keypad digit, then a letter",
         {down(SDL_SCANCODE_KP_7, KMOD_NUM), text("7"), down(SDL_SCANCODE_C, KMOD_NUM), text("c")}, "Keypad7 'c'"},
        {"keypad digit without text, then a letter",
         {down(SDL_SCANCODE_KP_7), down(SDL_SCANCODE_C), text("c")}, "Keypad7 'c'"},
        {"lock keys", {down(SDL_SCANCODE_NUMLOCKCLEAR), down(SDL_SCANCODE_CAPSLOCK)}, "NumLock CapsLock"},
        {"held lock key toggles once", {down(SDL_SCANCODE_CAPSLOCK), held(SDL_SCANCODE_CAPSLOCK)}, "CapsLock"},
        {"ctrl with a letter", {down(SDL_SCANCODE_C, KMOD_LCTRL)}, ""},
        {"alt with a letter and its text", {down(SDL_SCANCODE_X, KMOD_LALT), text("x")}, ""},
        {"alt with enter", {down(SDL_SCANCODE_RETURN, KMOD_RALT)}, ""},
        {"ctrl with an arrow, then the arrow", {down(SDL_SCANCODE_UP, KMOD_RCTRL), down(SDL_SCANCODE_UP)}, "Up"},
        {"alt with a keypad digit", {down(SDL_SCANCODE_KP_2, KMOD_LALT | KMOD_NUM), text("2")}, ""},
        {"modifier keys alone", {down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), down(SDL_SCANCODE_LCTRL, KMOD_LCTRL)}, ""},
        // A German layout: the key at the place of Y says z, dead keys have
        // no key code of their own.
        {"letter, its text and its key up", {letter(SDL_SCANCODE_Y, SDLK_z), text("z"), up(SDL_SCANCODE_Y)}, "'z'"},
        {"dead key, then a letter it does not combine with",
         {down(SDL_SCANCODE_EQUALS, KMOD_LSHIFT), up(SDL_SCANCODE_EQUALS), letter(SDL_SCANCODE_Y, SDLK_z, KMOD_LSHIFT),
          up(SDL_SCANCODE_Y)},
         "'Z'+shift"},
        {"dead key, then a letter it combines into one the code page lacks",
         {down(SDL_SCANCODE_EQUALS), up(SDL_SCANCODE_EQUALS), letter(SDL_SCANCODE_Y, SDLK_z), text("\xC5\xBA"),
          up(SDL_SCANCODE_Y)},
         "'z'"},
        {"dead key, then a letter it combines into one the code page has",
         {down(SDL_SCANCODE_EQUALS), up(SDL_SCANCODE_EQUALS), letter(SDL_SCANCODE_E, SDLK_e), text("\xC3\xA9"),
          up(SDL_SCANCODE_E)},
         "char 130"},
        {"letter without text, then the next key before it goes up",
         {letter(SDL_SCANCODE_Q, SDLK_q), letter(SDL_SCANCODE_W, SDLK_w), text("w")}, "'q' 'w'"},
        {"text that comes after its key went up", {letter(SDL_SCANCODE_Q, SDLK_q), up(SDL_SCANCODE_Q), text("q")},
         "'q'"},
        {"AltGr with a letter, whose character the code page lacks",
         {letter(SDL_SCANCODE_E, SDLK_e, KMOD_MODE), text("\xE2\x82\xAC"), up(SDL_SCANCODE_E)}, ""},
        {"ctrl with a letter key", {letter(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), up(SDL_SCANCODE_C)}, ""},
    };
    for (const TranslationCase& example : cases) {
        // A new translator for each row, so that a letter still waiting, or a text still to be
        // dropped, can't leak into the next one.
        SdlKeyTranslator translator;
        // A queue, because one event may give no key, one or several: the text "ok" gives two.
        std::deque<xword::screen::HostInput> keys;
        for (const SDL_Event& event : example.events)
            translator.translate(event, keys);
        // Comparing the whole string checks the number of keys, their order and their Shift state
        // at once.
        EXPECT_EQ(describe(keys), example.keys) << example.what;
    }
}

}  // namespace
